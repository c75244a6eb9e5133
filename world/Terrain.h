#pragma once
// The ground: a 16 x 16 grid of flat patches that the terrain program tessellates by camera
// distance and lifts from the heightmap, plus the CPU height query everything else stands on.
#include <limits>
#include <memory>
#include <string>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct Light;
class OrvTexture;
class TerrainShader;
class TextureSampler;

class Terrain {
public:
    // Stores the values; touches neither files nor GL.
    Terrain(std::string heightmapPath, float terrainSize, float maxHeight, float baseHeight);
    ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    // Loads the heightmap, builds the program and the patch grid; needs a GL 4.1 context.
    bool init();
    // The ground's colour texture (unit 1); must be set before the first draw.
    void setGroundTexture(const std::string& path);
    // Patches wholly farther than `reach` from the camera across the ground are left out: the
    // caller passes the fog's end when what shows in their place (the cleared frame) is the fog's
    // colour they would be drawn in.
    void draw(const glm::mat4& viewProj, const glm::vec3& cameraPos, const Light& dirL, const Light& pointL,
              const glm::vec3& globalAmbient, bool fogEnabled, float fogStart, float fogEnd,
              const glm::vec3& fogColor, const Light& streetLampL, const Light& pickupL,
              float reach = std::numeric_limits<float>::infinity());

    // Ground height at world (x, z): the nearest-lower heightmap pixel, clamped to the square;
    // baseHeight until a heightmap exists.
    float getHeightAt(float x, float z) const;

    // Uses an already decoded heightmap for height queries (init does this with its own).
    void setHeightmap(std::shared_ptr<TextureSampler> heightmap);

    float terrainSize;
    float maxHeight;
    float baseHeight;
    const float maxTessLevel = 64.0f;
    // The render quality's limit on maxTessLevel (the lowest of it, maxTessLevel and the
    // heightmap's own detail is used).
    float tessLevelCap = 64.0f;
    // The level the distant ground falls to; the render quality may lower it (never above the
    // finest level in use).
    float minTessLevel = 8.0f;
    // Within this horizontal distance the ground is at its finest level; beyond it the level falls
    // as the distance grows (to minTessLevel).
    const float tessRange = 8.0f;
    bool isWireframe = false;
    const int patchesX = 16;
    const int patchesZ = 16;
    const int verticesX = 17;
    const int verticesZ = 17;
    const int patchCount = 256;
    const int indexCount = 1024;

private:
    bool buildMesh();
    // The heightmap's slopes as a bilinear two-channel float texture (unit 2).
    bool buildSlopeTexture();

    std::string heightmapPath_;
    // One vertex per heightmap texel along a patch's edge, set when the heightmap loads.
    float heightmapDetail_ = 64.0f;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int slopeTexture_ = 0;
    std::shared_ptr<TerrainShader> shader_;
    std::shared_ptr<OrvTexture> heightmapTexture_;
    std::shared_ptr<OrvTexture> groundTexture_;
    std::shared_ptr<TextureSampler> heightmap_;
};

// The game's terrain, set by start-up for height queries elsewhere; nullptr until then.
extern Terrain* gTerrain;
