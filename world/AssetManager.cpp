/*
 * Owns what scene objects are drawn with, in maps keyed by object kind. Start-up loads geometry,
 * textures and materials on the CPU side of these maps, while meshes are uploaded only when a
 * kind's first object is made and are shared from then on. Initialisation has to come before
 * object creation, since an object needs both a geometry and a material entry for its kind.
 */
#include "world/AssetManager.h"

#include "core/AssetPaths.h"
#include "core/Console.h"
#include "render/GpuMesh.h"
#include "render/OrvTexture.h"
#include "render/ProceduralMaterial.h"
#include "render/ProceduralTexture.h"
#include "render/Shader.h"
#include "render/TextureMaterial.h"
#include "world/ObjectKindFiles.h"

namespace {
int key(ObjectKind kind) { return static_cast<int>(kind); }
}  // namespace

std::string objectAssetPath(const std::string& name) {
    return assetPath(assetRoot + resourcesDir + objectsDir + name);
}

// Drops this manager's references from the users down to what they use: meshes and materials
// before textures, the shader last. The pointers are shared, so whatever a living scene object
// still holds outlives this.
AssetManager::~AssetManager() {
    far_ = {};
    mid_ = {};
    meshes_.clear();
    geometries_.clear();
    materials_.clear();
    textures_.clear();
    shader_.reset();
}

bool AssetManager::init(std::shared_ptr<Shader> shader) {
    logOut("Initializing Assets...");
    // Set before any loading, because each material built below is handed this shader.
    shader_ = std::move(shader);
    for (const ObjectKindFiles& files : objectKindFiles) {
        if (!loadKindAssets(files.kind, objectAssetPath(files.model), objectAssetPath(files.texture))) return false;
    }
    if (!loadLevel(mid_, midModelFiles, std::size(midModelFiles)) ||
        !loadLevel(far_, farModelFiles, std::size(farModelFiles)))
        return false;
    loadBrickWallAssets();
    logOut("Assets loaded: " + std::to_string(geometries_.size()) + " geometries");
    return true;
}

bool AssetManager::loadLevel(DetailLevel& level, const DetailModelFile* files, std::size_t count) {
    for (const DetailModelFile* file = files; file != files + count; ++file) {
        std::string error;
        // The model is read straight into the level's map, and the first failure ends the loop,
        // leaving the earlier entries in place.
        if (!loadObj(objectAssetPath(file->model), level.geometries[key(file->kind)], error)) {
            logErr(error);
            return false;
        }
    }
    return true;
}

std::shared_ptr<const GpuMesh> AssetManager::levelMesh(DetailLevel& level, ObjectKind kind) {
    auto geometry = level.geometries.find(key(kind));
    // A kind without a model at this level gives null, so the object's midMesh or farMesh stays
    // empty.
    if (geometry == level.geometries.end()) return nullptr;
    // A reference into the cache: the first call creates an empty slot and fills it, and later
    // calls return the same mesh.
    std::shared_ptr<const GpuMesh>& mesh = level.meshes[key(kind)];
    if (!mesh) mesh = GpuMesh::upload(geometry->second);
    return mesh;
}

bool AssetManager::loadKindAssets(ObjectKind kind, const std::string& modelPath, const std::string& texturePath) {
    auto texture = std::make_shared<OrvTexture>(texturePath);
    // The map keeps one reference and the material takes the other, so the texture is stored
    // before the pointer is moved away.
    textures_[key(kind)] = texture;
    materials_[key(kind)] =
        std::make_shared<TextureMaterial>(shader_, glm::vec3(0.1f, 0.7f, 0.1f), 2.0f, std::move(texture));
    Geometry geometry;
    std::string error;
    // A broken model would leave a kind that cannot be drawn: stop start-up instead.
    if (!loadObj(modelPath, geometry, error)) {
        logErr(error);
        return false;
    }
    geometries_[key(kind)] = std::move(geometry);
    return true;
}

void AssetManager::loadBrickWallAssets() {
    auto texture = std::make_shared<ProceduralTexture>(512, 512);
    texture->generate();
    auto material = std::make_shared<ProceduralMaterial>(shader_, 3.0f);
    // Only the material holds this texture; no entry is made in textures_.
    material->setTexture(std::move(texture));
    materials_[key(ObjectKind::BrickWall)] = std::move(material);
    // Two-sided: half of the ring's segments face out of the map, and the player sees them from
    // inside, where a one-sided quad vanishes under back-face culling.
    geometries_[key(ObjectKind::BrickWall)] = makeTwoSidedQuad(8.0f, 16.0f, 2.0f);
}

SceneObject AssetManager::createObject(ObjectKind kind, const glm::mat4& model) {
    auto geometry = geometries_.find(key(kind));
    auto material = materials_.find(key(kind));
    // Both entries are needed: a kind whose model failed to load has a material but no geometry.
    if (geometry == geometries_.end() || material == materials_.end()) {
        logErr("Asset type not found: " + std::to_string(key(kind)));
        // Nothing to draw: an object with bounds only, never uploaded.
        return SceneObject(glm::vec3(0.0f), 0.0f, model, kind);
    }
    std::shared_ptr<const GpuMesh>& mesh = meshes_[key(kind)];
    if (!mesh) mesh = GpuMesh::upload(geometry->second);
    SceneObject object(mesh, geometry->second, model, material->second, kind);
    object.midMesh = levelMesh(mid_, kind);
    object.farMesh = levelMesh(far_, kind);
    return object;
}
