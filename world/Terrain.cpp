/*
 * Draws the ground as tessellated patches and answers height queries from the same heightmap. init
 * decodes the heightmap first, since the detail level, the slope texture and the drawn surface all
 * derive from it, then builds the program, the patch grid and the slopes. draw returns at once
 * until the program, heightmap texture and grid exist. getHeightAt needs only the decoded
 * heightmap, so with setHeightmap it works without GL. The GL objects belong to the Terrain, so
 * once built they must be released while their context is current.
 */
#include "world/Terrain.h"

#include <algorithm>
#include <cstdint>
#include <vector>


#include "core/AssetPaths.h"
#include "core/Console.h"
#include "render/Frustum.h"
#include "render/Light.h"
#include "render/OrvTexture.h"
#include "render/gl.h"
#include "world/HeightSlopes.h"
#include "world/TerrainGrid.h"
#include "world/TerrainShader.h"
#include "world/TextureSampler.h"

Terrain* gTerrain = nullptr;

Terrain::Terrain(std::string heightmapPath, float terrainSize, float maxHeight, float baseHeight)
    : terrainSize(terrainSize), maxHeight(maxHeight), baseHeight(baseHeight), heightmapPath_(std::move(heightmapPath)) {}

Terrain::~Terrain() {
    // A zero name means the object was never made, so a Terrain used only for height queries gets
    // through these deletions without a GL call. The one test covers all three names because
    // buildMesh makes them together.
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    if (slopeTexture_ != 0) glDeleteTextures(1, &slopeTexture_);
    groundTexture_.reset();
    heightmapTexture_.reset();
    shader_.reset();
    heightmap_.reset();
}

// Stops at the first failing step and returns false; what was already built stays in the members
// until the destructor runs.
bool Terrain::init() {
    heightmap_ = std::make_shared<TextureSampler>(heightmapPath_);
    if (!heightmap_->loaded()) {
        logErr("Failed to load heightmap texture");
        return false;
    }
    heightmapTexture_ = heightmap_->texture();
    // With 16 patches a side, a 512-texel heightmap gives 512 / 16 = 32 and a 1024-texel one gives
    // 64. The result is stored, so later changes to minTessLevel do not alter it.
    heightmapDetail_ = heightmapDetailLevel(heightmap_->width(), heightmap_->height(), patchesX, patchesZ,
                                            minTessLevel, maxTessLevel);

    // From the asset tree in use (the working directory's when run from the source tree).
    auto stage = [](const char* name) { return assetPath(assetRoot + "shaders/" + name); };
    shader_ = std::make_shared<TerrainShader>(stage("terrain.vert"), stage("terrain.frag"), stage("terrain.tesc"),
                                              stage("terrain.tese"));
    if (!shader_->init()) {
        logErr("Failed to initialize terrain shader");
        return false;
    }
    if (!buildMesh()) {
        logErr("Failed to create terrain mesh");
        return false;
    }
    if (!buildSlopeTexture()) {
        logErr("Failed to create terrain slope texture");
        return false;
    }
    return true;
}

bool Terrain::buildSlopeTexture() {
    const std::vector<float> slopes = heightSlopes(heightmap_->pixels(), heightmap_->width(), heightmap_->height());
    // Checked before any texture name is made, so this failure leaves slopeTexture_ at 0.
    if (slopes.empty()) return false;
    glGenTextures(1, &slopeTexture_);
    if (slopeTexture_ == 0) return false;
    glBindTexture(GL_TEXTURE_2D, slopeTexture_);
    // Linear and wrapping like the heightmap texture, so the two agree texel for texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Two floats per texel, matching the two slope channels; the size must be the heightmap's, as
    // slopes holds one pair for each of its pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG32F, heightmap_->width(), heightmap_->height(), 0, GL_RG, GL_FLOAT,
                 slopes.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool Terrain::buildMesh() {
    const auto vertices = terrainGridVertices(terrainSize, baseHeight, patchesX, patchesZ);
    const auto indices = terrainGridIndices(patchesX, patchesZ);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    if (vertexArray_ == 0 || vertexBuffer_ == 0 || indexBuffer_ == 0) return false;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec3)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it is made while the array is bound and not undone
    // before the array is unbound; draw then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment: three tightly packed
    // floats per vertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
    return true;
}

void Terrain::setGroundTexture(const std::string& path) {
    groundTexture_ = std::make_shared<OrvTexture>(path);
    // The texture prints its own failure line.
    if (groundTexture_->isLoaded()) logOut("Ground texture loaded: " + path);
}

// Changes height queries only. The heightmap texture, slopes and detail level that draw uses stay
// as init made them, so a different heightmap here would part the queried ground from the drawn
// one. Null brings queries back to baseHeight.
void Terrain::setHeightmap(std::shared_ptr<TextureSampler> heightmap) {
    heightmap_ = std::move(heightmap);
}

float Terrain::getHeightAt(float x, float z) const {
    if (!heightmap_) return baseHeight;
    // Moves the origin from the square's centre to its corner and scales to 0..1. For a size of
    // 200, x = 50 gives (50 + 100) / 200 = 0.75.
    const float u = (x + terrainSize / 2.0f) / terrainSize;
    const float v = (z + terrainSize / 2.0f) / terrainSize;
    return heightmap_->sample(u, v) * maxHeight + baseHeight;
}

void Terrain::draw(const glm::mat4& viewProj, const glm::vec3& cameraPos, const Light& dirL, const Light& pointL,
                   const glm::vec3& globalAmbient, bool fogEnabled, float fogStart, float fogEnd,
                   const glm::vec3& fogColor, const Light& streetLampL, const Light& pickupL, float reach) {
    if (!shader_ || !heightmapTexture_ || vertexArray_ == 0) return;

    // Two entries because the query can write a front and a back mode.
    GLint savedMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, savedMode);
    if (isWireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    TerrainShader& s = *shader_;
    s.useProgram();
    s.setMat4("viewProjMatrix", viewProj);
    s.setVec3("cameraPos", cameraPos);
    s.setFloat("terrainSize", terrainSize);
    s.setFloat("maxHeight", maxHeight);
    s.setFloat("baseHeight", baseHeight);
    const float finest = std::min({maxTessLevel, tessLevelCap, heightmapDetail_});
    s.setFloat("maxTessLevel", finest);
    // Keeps the minimum from exceeding the maximum: with a cap of 4 and a minTessLevel of 8, both
    // become 4.
    s.setFloat("minTessLevel", std::min(minTessLevel, finest));
    s.setFloat("tessRange", tessRange);
    s.setInt("isWireframe", isWireframe);
    s.setVec3("globalAmbientLight", globalAmbient);
    s.setVec3("dirL.color", dirL.color);
    // For the directional light, the position field carries the direction.
    s.setVec3("dirL.direction", dirL.position);
    s.setVec3("pointL.color", pointL.color);
    s.setVec3("pointL.position", pointL.position);
    s.setVec3("pointL.attenuation", pointL.attenuation);
    s.setInt("pointL.enabled", pointL.enabled);
    s.setVec3("streetLampL.color", streetLampL.color);
    s.setVec3("streetLampL.position", streetLampL.position);
    s.setVec3("streetLampL.attenuation", streetLampL.attenuation);
    s.setInt("streetLampL.enabled", streetLampL.enabled);
    s.setVec3("pickupL.color", pickupL.color);
    s.setVec3("pickupL.position", pickupL.position);
    s.setVec3("pickupL.attenuation", pickupL.attenuation);
    s.setInt("pickupL.enabled", pickupL.enabled);
    s.setInt("fogEnabled", fogEnabled);
    s.setFloat("fogStart", fogStart);
    s.setFloat("fogEnd", fogEnd);
    s.setVec3("fogColor", fogColor);
    heightmapTexture_->bind(0);
    s.setInt("heightmapTexture", 0);
    if (groundTexture_) groundTexture_->bind(1);
    s.setInt("groundTexture", 1);
    // The slope texture is a bare GL name, so its unit is selected by hand. Unit 0 is made active
    // again so that later binds do not land on unit 2.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, slopeTexture_);
    glActiveTexture(GL_TEXTURE0);
    s.setInt("slopeTexture", 2);

    // Must match the four indices per patch that terrainGridIndices writes.
    glPatchParameteri(GL_PATCH_VERTICES, 4);
    glBindVertexArray(vertexArray_);
    // Only the patches in view. At most one row per draw: software rasterisers drop the tail of
    // a single draw that tessellates into millions of triangles.
    Frustum frustum;
    // The grid's vertices are already in world space, so planes taken from viewProj can be tested
    // against the patch boxes directly.
    frustum.extractPlanes(viewProj);
    for (const PatchRun& run :
         visiblePatchRuns(frustum, terrainSize, baseHeight, maxHeight, patchesX, patchesZ, cameraPos, reach)) {
        // Runs count patches, while GL wants an index count and a byte offset. A run of 3 patches
        // from patch 18 draws 12 indices from byte 18 * 4 * 4 = 288.
        glDrawElements(GL_PATCHES, run.count * 4, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first) * 4 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);

    // Without this, a wireframe ground would leave later draws in line mode.
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(savedMode[0]));
}
