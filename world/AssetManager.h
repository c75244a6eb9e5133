#pragma once
// Loads each object kind's model, texture and material once, then makes scene objects of
// any kind at any placement, all sharing their kind's geometry and material.
#include <map>
#include <memory>
#include <string>
#include <glm/mat4x4.hpp>

#include "render/Geometry.h"
#include "world/ObjectKind.h"
#include "world/SceneObject.h"

struct DetailModelFile;

class GpuMesh;
class Material;
class OrvTexture;
class Shader;

// "assets/resources/objects/" + name, in the asset tree in use (see assetPath).
std::string objectAssetPath(const std::string& name);

class AssetManager {
public:
    AssetManager() = default;
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Loads the 15 file-backed kinds, the far models and the built-in brick wall. A missing texture
    // only prints its line; a missing or malformed model prints what went wrong and returns false.
    bool init(std::shared_ptr<Shader> shader);
    // The brick wall: a computed 512 x 512 brick texture on an 8 x 16 upright two-sided quad.
    void loadBrickWallAssets();
    // A new object of the kind at the placement; "Asset type not found: " + kind when unknown.
    SceneObject createObject(ObjectKind kind, const glm::mat4& model);

    const std::map<int, Geometry>& geometries() const { return geometries_; }
    const std::map<int, std::shared_ptr<Material>>& materials() const { return materials_; }
    const std::map<int, std::shared_ptr<OrvTexture>>& textures() const { return textures_; }
    // The middle and far models of the kinds that have one.
    const std::map<int, Geometry>& midGeometries() const { return mid_.geometries; }
    const std::map<int, Geometry>& farGeometries() const { return far_.geometries; }

private:
    // The stand-in models of one level of detail, by kind, each uploaded on its kind's first object.
    struct DetailLevel {
        std::map<int, Geometry> geometries;
        std::map<int, std::shared_ptr<const GpuMesh>> meshes;
    };
    bool loadKindAssets(ObjectKind kind, const std::string& modelPath, const std::string& texturePath);
    static bool loadLevel(DetailLevel& level, const DetailModelFile* files, std::size_t count);
    static std::shared_ptr<const GpuMesh> levelMesh(DetailLevel& level, ObjectKind kind);

    std::shared_ptr<Shader> shader_;
    std::map<int, std::shared_ptr<OrvTexture>> textures_;
    std::map<int, std::shared_ptr<Material>> materials_;
    std::map<int, Geometry> geometries_;
    // Each kind's geometry uploaded on its first object; objects share it with this cache.
    std::map<int, std::shared_ptr<const GpuMesh>> meshes_;
    DetailLevel mid_;
    DetailLevel far_;
};
