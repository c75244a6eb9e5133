// Checks of the committed art: every file the game opens is there and decodes as the game expects,
// the models load with the game's own loader at the sizes their colliders assume, the terrain can be
// walked and the sky cube has no seams (assetgenerator_slow_test.cpp rebuilds the tree).
#include "render/Geometry.h"
#include "world/ObjectKindFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <stb/stb_image.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GeneratedArt.h"
#include "support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

fs::path resources() { return sourceDir() / "assets" / "resources"; }

struct Png {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
    bool ok() const { return !pixels.empty(); }
    // Channel value in 0..1.
    float at(int x, int y, int c = 0) const {
        return pixels[(static_cast<std::size_t>(y) * width + x) * channels + c] / 255.0f;
    }
};

// Decodes with the channel count stored in the file, as the game's texture loader does.
Png loadPng(const fs::path& path, bool flip) {
    Png p;
    stbi_set_flip_vertically_on_load(flip ? 1 : 0);
    unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &p.channels, 0);
    if (data) {
        p.pixels.assign(data, data + static_cast<std::size_t>(p.width) * p.height * p.channels);
        stbi_image_free(data);
    }
    return p;
}

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

Geometry loadModel(const std::string& name) {
    Geometry g;
    std::string error;
    EXPECT_TRUE(loadObj((resources() / "objects" / name).string(), g, error)) << error;
    return g;
}

struct Box {
    glm::vec3 lo{1e30f}, hi{-1e30f};
    void add(glm::vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

Box bounds(const Geometry& g, const glm::mat4& m = glm::mat4(1.0f)) {
    Box b;
    for (const glm::vec3& p : g.positions) b.add(glm::vec3(m * glm::vec4(p, 1.0f)));
    return b;
}

}  // namespace

TEST(AssetTree, EveryImageTheGameOpensDecodesWithTheExpectedChannels) {
    struct Case {
        std::string path;
        int channels;
        int minSize;
    };
    std::vector<Case> cases;
    // The second street lamp shares the first one's texture.
    for (const ObjectKindFiles& files : objectKindFiles)
        if (files.kind != ObjectKind::StreetLamp2) cases.push_back({std::string("objects/") + files.texture, 3, 64});
    cases.push_back({"terrain/heightmap.png", 1, 512});
    cases.push_back({"terrain/ground_2.png", 3, 256});
    for (const char* face : {"right", "left", "top", "bottom", "front", "back"})
        cases.push_back({std::string("skybox/night_") + face + ".png", 3, 512});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Png png = loadPng(resources() / c.path, false);
        ASSERT_TRUE(png.ok()) << stbi_failure_reason();
        EXPECT_EQ(png.channels, c.channels);
        EXPECT_TRUE(powerOfTwo(png.width) && powerOfTwo(png.height)) << png.width << " x " << png.height;
        EXPECT_GE(std::min(png.width, png.height), c.minSize);
        // The game uploads with the default 4-byte row alignment.
        EXPECT_EQ(png.width * png.channels % 4, 0);
    }
}

TEST(ObjectModels, LoadWithTheGameLoaderAtTheirSizesAndBudgets) {
    struct Case {
        const char* model;
        glm::vec3 minSize, maxSize;
        std::size_t maxTriangles;
    };
    const Case cases[] = {
        {"tree_01.obj", {3, 9.5f, 3}, {8, 11, 8}, 2000},
        {"bush_01.obj", {0.6f, 0.5f, 0.6f}, {2, 1.5f, 2}, 600},
        {"bush_02.obj", {0.6f, 0.4f, 0.6f}, {2, 1.5f, 2}, 600},
        {"flower_01.obj", {0.1f, 0.3f, 0.1f}, {0.6f, 1.0f, 0.6f}, 200},
        {"grass_01.obj", {0.1f, 0.2f, 0.1f}, {0.8f, 1.2f, 0.8f}, 199},
        {"grass_02.obj", {0.1f, 0.2f, 0.1f}, {0.8f, 1.3f, 0.8f}, 199},
        {"rock_01.obj", {2.7f, 4.7f, 2.7f}, {3.3f, 5.3f, 3.3f}, 1000},
        {"rock_02.obj", {7.5f, 3.6f, 3.6f}, {8.5f, 4.4f, 4.4f}, 1000},
        {"pebbles_01.obj", {0.2f, 0.03f, 0.2f}, {1.0f, 0.3f, 1.0f}, 199},
        {"house.obj", {15.2f, 5.4f, 8.2f}, {16.8f, 6.8f, 9.8f}, 8000},
        {"power_plant.obj", {5.7f, 2.7f, 2.1f}, {6.3f, 3.3f, 2.7f}, 8000},
        {"gloamer_2.obj", {0.3f, 2.5f, 0.2f}, {1.2f, 3.0f, 1.2f}, 3000},
        {"key.obj", {0.45f, 0.05f, 0.01f}, {0.55f, 0.3f, 0.3f}, 600},
        {"street_lamp.obj", {0.3f, 7.6f, 0.3f}, {2.5f, 8.5f, 2.5f}, 2000},
        {"street_lamp_2.obj", {0.3f, 7.6f, 0.3f}, {2.5f, 8.5f, 2.5f}, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Geometry g = loadModel(c.model);
        ASSERT_FALSE(g.positions.empty());
        Box b = bounds(g);
        glm::vec3 size = b.hi - b.lo;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(size[axis], c.minSize[axis]) << "axis " << axis;
            EXPECT_LE(size[axis], c.maxSize[axis]) << "axis " << axis;
        }
        EXPECT_LE(g.indices.size() / 3, c.maxTriangles);
        // Stands on its origin: the lowest point at or a little below it, centred over it.
        EXPECT_LE(b.lo.y, 0.05f);
        EXPECT_GE(b.lo.y, -0.5f);
        EXPECT_LT(std::fabs(b.lo.x + b.hi.x) * 0.5f, 0.35f * size.x + 0.05f);
        EXPECT_LT(std::fabs(b.lo.z + b.hi.z) * 0.5f, 0.35f * size.z + 0.05f);
        // Every vertex textured, with its own unit normal from the file.
        EXPECT_EQ(g.texCoords.size(), g.positions.size());
        ASSERT_EQ(g.normals.size(), g.positions.size());
        // Front faces are counter-clockwise: the winding agrees with the normals written for the corners.
        std::size_t facing = 0, counted = 0;
        for (std::size_t i = 0; i < g.indices.size(); i += 3) {
            unsigned a = g.indices[i], bb = g.indices[i + 1], cc = g.indices[i + 2];
            glm::vec3 n = glm::cross(g.positions[bb] - g.positions[a], g.positions[cc] - g.positions[a]);
            if (glm::length(n) < 1e-9f) continue;
            ++counted;
            if (glm::dot(n, g.normals[a] + g.normals[bb] + g.normals[cc]) > 0.0f) ++facing;
        }
        EXPECT_EQ(facing, counted);
    }
}

TEST(ObjectModels, BoxCollidersCentredOnTheVertexAverageCoverTheModel) {
    // Collider half extents and offset as the physics world builds them, the placement the scene gives the
    // model, and how far the collider may fall short below (the player walks a unit above the drawn ground).
    struct Case {
        const char* model;
        glm::vec3 half, offset;
        glm::mat4 placement;
        float sideTolerance;
    };
    glm::mat4 house = glm::rotate(glm::mat4(1.0f), 3.054326f, glm::vec3(0, 1, 0)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.8f));
    const Case cases[] = {
        {"rock_01.obj", {1.5f, 2.5f, 1.5f}, {0, 0, 0}, glm::mat4(1.0f), 0.35f},
        // The capsule lies along x: radius 2 plus half height 2.
        {"rock_02.obj", {4.0f, 2.0f, 2.0f}, {0, 0, 0}, glm::mat4(1.0f), 0.4f},
        // Turned by 175 degrees, the house's world bounds grow by about 0.6 in z over its own.
        {"house.obj", {6.5f, 2.5f, 3.5f}, {1.5f, 0, 1.0f}, house, 0.7f},
        {"power_plant.obj", {3.0f, 1.5f, 1.2f}, {1.0f, 1.5f, 0}, glm::mat4(1.0f), 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Geometry g = loadModel(c.model);
        Box model = bounds(g, c.placement);
        glm::vec3 centre = glm::vec3(c.placement * glm::vec4(g.center, 1.0f)) + c.offset;
        glm::vec3 lo = centre - c.half, hi = centre + c.half;
        for (int axis : {0, 2}) {
            EXPECT_NEAR(lo[axis], model.lo[axis], c.sideTolerance) << "axis " << axis;
            EXPECT_NEAR(hi[axis], model.hi[axis], c.sideTolerance) << "axis " << axis;
        }
        EXPECT_LE(lo.y, model.lo.y + 1.0f);
        EXPECT_GE(hi.y, model.hi.y - 0.6f);
    }
}

TEST(ObjectModels, PostCollidersStandOnTheTrunkAndPoles) {
    struct Case {
        const char* model;
        float halfHeight;
    };
    for (Case c : {Case{"tree_01.obj", 5.0f}, Case{"street_lamp.obj", 4.0f}, Case{"street_lamp_2.obj", 4.0f}}) {
        SCOPED_TRACE(c.model);
        Geometry g = loadModel(c.model);
        // The thin box must sit on the model's own axis, from near the ground to most of its height.
        EXPECT_LT(std::hypot(g.center.x, g.center.z), 0.15f);
        EXPECT_LE(g.center.y - c.halfHeight, 1.0f);
        EXPECT_GE(g.center.y + c.halfHeight, 0.85f * bounds(g).hi.y);
    }
    // The tree's trunk is about a unit thick below the lowest branches.
    Geometry tree = loadModel("tree_01.obj");
    float reach = 0.0f;
    for (const glm::vec3& p : tree.positions)
        if (p.y > 0.4f && p.y < 1.2f) reach = std::max(reach, std::hypot(p.x, p.z));
    EXPECT_GT(reach * 2.0f, 0.7f);
    EXPECT_LT(reach * 2.0f, 1.3f);
}

// A far model stands in for its near one beyond the fog's middle: a small share of the triangles,
// (a middle model, nearer, for a larger share: it keeps the trunk's flares and stubs),
// inside the near model's box and filling it, and at every height about as wide, so the outline
// against the sky does not change when the model does.
TEST(ObjectModels, FarModelsKeepTheNearOutlineFromAFewOfItsTriangles) {
    struct Case {
        const char* near;
        const char* far;
        float maxShare;  // of the near model's triangles
        // The heights compared, as shares of the near model's: the tree's root flares, left out
        // of its far model, sit below its crown.
        float from, to;
        // How far the far model may reach past the near one's box.
        float boxSlack = 1e-4f;
    };
    const Case cases[] = {{"tree_01.obj", "tree_01_far.obj", 0.125f, 0.27f, 0.93f},
                          {"bush_01.obj", "bush_01_far.obj", 0.4f, 0.05f, 0.95f},
                          {"bush_02.obj", "bush_02_far.obj", 0.6f, 0.05f, 0.95f},
                          {"flower_01.obj", "flower_01_far.obj", 0.8f, 0.05f, 0.95f},
                          {"grass_01.obj", "grass_01_far.obj", 0.6f, 0.05f, 0.95f},
                          {"grass_02.obj", "grass_02_far.obj", 0.7f, 0.05f, 0.95f},
                          {"rock_01.obj", "rock_01_far.obj", 0.3f, 0.05f, 0.95f},
                          {"rock_02.obj", "rock_02_far.obj", 0.3f, 0.05f, 0.95f},
                          {"pebbles_01.obj", "pebbles_01_far.obj", 0.6f, 0.05f, 0.95f},
                          // The Gloamer's limbs turn on fewer sides, whose corners may stand out
                          // by a few millimetres where the near ones' did not.
                          {"gloamer_2.obj", "gloamer_2_far.obj", 0.55f, 0.05f, 0.95f, 0.01f},
                          {"tree_01.obj", "tree_01_mid.obj", 0.7f, 0.27f, 0.93f}};
    ASSERT_EQ(std::size(cases), std::size(farModelFiles) + std::size(midModelFiles));
    // Widest reach from the model's upright axis within [y0, y1), over points spread across every
    // triangle, as a large triangle crosses a band without a corner in it.
    auto reach = [](const Geometry& g, float y0, float y1) {
        float r = 0.0f;
        for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            const glm::vec3 a = g.positions[g.indices[i]], b = g.positions[g.indices[i + 1]],
                            c = g.positions[g.indices[i + 2]];
            for (int u = 0; u <= 12; ++u)
                for (int v = 0; u + v <= 12; ++v) {
                    const glm::vec3 p = a + (b - a) * (u / 12.0f) + (c - a) * (v / 12.0f);
                    if (p.y >= y0 && p.y < y1) r = std::max(r, std::hypot(p.x, p.z));
                }
        }
        return r;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.far);
        const Geometry near = loadModel(c.near);
        const Geometry far = loadModel(c.far);
        EXPECT_LE(static_cast<float>(far.indices.size()), c.maxShare * static_cast<float>(near.indices.size()))
            << far.indices.size() / 3 << " triangles";
        const Box n = bounds(near), f = bounds(far);
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            EXPECT_GE(f.lo[axis], n.lo[axis] - c.boxSlack);
            EXPECT_LE(f.hi[axis], n.hi[axis] + c.boxSlack);
            EXPECT_GE(f.hi[axis] - f.lo[axis], 0.9f * (n.hi[axis] - n.lo[axis]));
        }
        // In twenty bands up the compared heights, within 15% of the near model's reach (and a
        // thirtieth of its width), so steps and bulges stay where they were.
        const float height = n.hi.y - n.lo.y, band = height * (c.to - c.from) / 20.0f;
        const float slack = (n.hi.x - n.lo.x) / 30.0f;
        for (int k = 0; k < 20; ++k) {
            const float y = n.lo.y + c.from * height + k * band;
            SCOPED_TRACE(y);
            const float nearReach = reach(near, y, y + band);
            EXPECT_NEAR(reach(far, y, y + band), nearReach, 0.15f * nearReach + slack);
        }
    }
}

// The eyes burn through any fog, so the far Gloamer has the very same ones: every eye triangle of
// the near model (all its corners at the middle of the texture's eye block, (0.875, 0.875), where
// the generator takes every eye texel), corner for corner, and no other.
TEST(ObjectModels, FarGloamerKeepsTheNearEyes) {
    auto eyeTriangles = [](const Geometry& g) {
        std::vector<std::array<float, 9>> eyes;
        for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            bool eye = true;
            std::array<float, 9> corners{};
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = g.indices[i + static_cast<std::size_t>(k)];
                eye = eye && glm::length(g.texCoords[v] - glm::vec2(0.875f)) < 1e-4f;
                for (int axis = 0; axis < 3; ++axis)
                    corners[static_cast<std::size_t>(k * 3 + axis)] = g.positions[v][axis];
            }
            if (eye) eyes.push_back(corners);
        }
        std::sort(eyes.begin(), eyes.end());
        return eyes;
    };
    const auto near = eyeTriangles(loadModel("gloamer_2.obj"));
    const auto far = eyeTriangles(loadModel("gloamer_2_far.obj"));
    ASSERT_FALSE(near.empty());
    EXPECT_EQ(far, near);
}

TEST(ObjectModels, GloamerFacesPlusZWithItsHeadWhereTheDeathViewLooks) {
    Geometry g = loadModel("gloamer_2.obj");
    Box b = bounds(g);
    // The dead player's camera turns to the vertex average raised by one unit.
    float lookY = g.center.y + 1.0f;
    EXPECT_GT(lookY, b.hi.y - 0.7f);
    EXPECT_LT(lookY, b.hi.y);
    // The head leans out in front: the top fifth of the body lies towards +z.
    float sumZ = 0.0f;
    int n = 0;
    for (const glm::vec3& p : g.positions)
        if (p.y > b.hi.y - 0.2f * (b.hi.y - b.lo.y)) {
            sumZ += p.z;
            ++n;
        }
    ASSERT_GT(n, 0);
    EXPECT_GT(sumZ / n, 0.1f);
}

TEST(Heightmap, HillsAreWalkableAndLevelAtTheLandmarks) {
    // Loaded as the terrain does: flipped, so row 0 is world z = -100; one grey channel, 10 units of height.
    Png h = loadPng(resources() / "terrain" / "heightmap.png", true);
    ASSERT_TRUE(h.ok());
    ASSERT_EQ(h.channels, 1);
    auto heightAt = [&](float x, float z) {
        float u = std::clamp((x + 100.0f) / 200.0f, 0.0f, 1.0f), v = std::clamp((z + 100.0f) / 200.0f, 0.0f, 1.0f);
        return h.at(static_cast<int>(u * (h.width - 1)), static_cast<int>(v * (h.height - 1))) * 10.0f - 1.0f;
    };
    float spacing = 200.0f / (h.width - 1), steepest = 0.0f, lowest = 1e9f, highest = -1e9f;
    for (int y = 1; y + 1 < h.height; ++y)
        for (int x = 1; x + 1 < h.width; ++x) {
            float dx = (h.at(x + 1, y) - h.at(x - 1, y)) * 10.0f / (2.0f * spacing);
            float dz = (h.at(x, y + 1) - h.at(x, y - 1)) * 10.0f / (2.0f * spacing);
            steepest = std::max(steepest, std::hypot(dx, dz));
            lowest = std::min(lowest, h.at(x, y) * 10.0f);
            highest = std::max(highest, h.at(x, y) * 10.0f);
        }
    EXPECT_LT(std::atan(steepest) * 57.29578f, 35.0f);
    // Rolling hills, not a plain.
    EXPECT_GT(highest - lowest, 3.0f);
    struct Spot {
        const char* what;
        float x, z;
    };
    for (Spot s : {Spot{"house", 10, -10}, Spot{"player start", 23, -10}, Spot{"power plant", -40, 60},
                   Spot{"key", -40, -60}, Spot{"gloamer start", 30, 30}}) {
        SCOPED_TRACE(s.what);
        float lo = 1e9f, hi = -1e9f;
        for (float dz = -4.0f; dz <= 4.0f; dz += 0.5f)
            for (float dx = -4.0f; dx <= 4.0f; dx += 0.5f) {
                lo = std::min(lo, heightAt(s.x + dx, s.z + dz));
                hi = std::max(hi, heightAt(s.x + dx, s.z + dz));
            }
        EXPECT_LE(hi - lo, 0.25f);
    }
    // The house and its lamp stand level with each other.
    EXPECT_NEAR(heightAt(10, -10), heightAt(25, -10), 0.2f);
}

TEST(GroundTexture, RepeatsWithoutSeams) {
    // The terrain repeats the ground every few units: across the wrap, neighbouring pixels must differ
    // no more than neighbours inside the image do.
    Png g = loadPng(resources() / "terrain" / "ground_2.png", false);
    ASSERT_TRUE(g.ok());
    auto step = [&](int x0, int y0, int x1, int y1) {
        float d = 0.0f;
        for (int c = 0; c < g.channels; ++c) d += std::fabs(g.at(x0, y0, c) - g.at(x1, y1, c));
        return d;
    };
    double inner = 0.0, acrossX = 0.0, acrossY = 0.0;
    for (int i = 0; i < g.height; ++i) {
        inner += step(g.width / 2, i, g.width / 2 + 1, i);
        acrossX += step(g.width - 1, i, 0, i);
    }
    for (int i = 0; i < g.width; ++i) acrossY += step(i, g.height - 1, i, 0);
    EXPECT_LT(acrossX, inner * 1.5);
    EXPECT_LT(acrossY, inner * 1.5);
}

TEST(NightSky, CubeFacesMeetWithoutSeamsAndDarkenUpwards) {
    // Cube-map face order and axes as GL addresses them: direction = major + s * sAxis + t * tAxis,
    // s across the columns and t down the rows of the unflipped image.
    const char* names[6] = {"right", "left", "top", "bottom", "front", "back"};
    const glm::vec3 major[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const glm::vec3 sAxis[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
    const glm::vec3 tAxis[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    std::vector<Png> faces;
    for (const char* n : names) {
        faces.push_back(loadPng(resources() / "skybox" / (std::string("night_") + n + ".png"), false));
        ASSERT_TRUE(faces.back().ok()) << n;
    }
    const int size = faces[0].width;
    auto lookup = [&](glm::vec3 d) {
        int f = 0;
        float best = -1.0f;
        for (int i = 0; i < 6; ++i)
            if (glm::dot(d, major[i]) > best) {
                best = glm::dot(d, major[i]);
                f = i;
            }
        float s = glm::dot(d, sAxis[f]) / best, t = glm::dot(d, tAxis[f]) / best;
        int x = std::clamp(static_cast<int>((s + 1.0f) * 0.5f * size), 0, size - 1);
        int y = std::clamp(static_cast<int>((t + 1.0f) * 0.5f * size), 0, size - 1);
        const Png& p = faces[f];
        return glm::vec3(p.at(x, y, 0), p.at(x, y, 1), p.at(x, y, 2));
    };
    // Along every edge, the last pixel of a face against the first pixel across the edge.
    double total = 0.0;
    int count = 0;
    for (int f = 0; f < 6; ++f)
        for (int i = 0; i < size; ++i)
            for (int edge = 0; edge < 4; ++edge) {
                float along = 2.0f * (i + 0.5f) / size - 1.0f, inner = 1.0f - 1.0f / size, outer = 1.0f + 1.0f / size;
                float sign = edge % 2 == 0 ? 1.0f : -1.0f;
                glm::vec3 in = edge < 2 ? major[f] + sAxis[f] * (sign * inner) + tAxis[f] * along
                                        : major[f] + tAxis[f] * (sign * inner) + sAxis[f] * along;
                glm::vec3 out = edge < 2 ? major[f] + sAxis[f] * (sign * outer) + tAxis[f] * along
                                         : major[f] + tAxis[f] * (sign * outer) + sAxis[f] * along;
                glm::vec3 diff = glm::abs(lookup(glm::normalize(in)) - lookup(glm::normalize(out)));
                total += (diff.x + diff.y + diff.z) / 3.0;
                ++count;
            }
    EXPECT_LT(total / count, 2.0 / 255.0);
    // The zenith is darker than the horizon, and the sky has stars.
    auto brightness = [&](glm::vec3 d) {
        glm::vec3 c = lookup(glm::normalize(d));
        return (c.x + c.y + c.z) / 3.0f;
    };
    float zenith = 0.0f, horizon = 0.0f;
    for (int k = 0; k < 16; ++k) {
        float a = k * 0.3927f;
        zenith += brightness({0.05f * std::cos(a), 1.0f, 0.05f * std::sin(a)});
        horizon += brightness({std::cos(a), 0.02f, std::sin(a)});
    }
    EXPECT_LT(zenith, horizon);
    int stars = 0;
    const Png& top = faces[2];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) stars += top.at(x, y, 0) > 0.4f;
    EXPECT_GT(stars, 100);
}

