#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "support/TestSupport.h"
#include "WorldFixtures.h"
#include "../render/PngHeaderFixture.h"
#include "render/Frustum.h"
#include "render/Light.h"
#include "render/SceneLights.h"
#include "render/gl.h"
#include "world/Terrain.h"
#include "world/TerrainGrid.h"
#include "world/TerrainShader.h"
#include "world/TextureSampler.h"

namespace {

// 4 x 3 map; file rows top first, so the bottom file row (50, 60, 70, 80) is sampler row 0.
const std::vector<std::uint8_t> stepMap = {
    10, 20, 30, 40,    // top of the picture: z = +100
    90, 100, 110, 120,
    50, 60, 70, 80,    // bottom of the picture: z = -100
};

float heightOf(std::uint8_t grey) { return static_cast<float>(grey) / 255.0f * 10.0f - 1.0f; }

std::shared_ptr<TextureSampler> cpuHeightmap(const std::string& path) {
    return std::make_shared<TextureSampler>(path, false);
}

TEST(TerrainHeight, ReadsTheNearestLowerPixelClampedToTheSquare) {
    TempDir dir;
    Terrain terrain(dir.path() / "h.png", 200.0f, 10.0f, -1.0f);
    terrain.setHeightmap(cpuHeightmap(writeGreyPng(dir.path() / "h.png", 4, 3, stepMap)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, z;
        std::uint8_t grey;
    } cases[] = {
        {-100.0f, -100.0f, 50},  // bottom-left of the picture
        {100.0f, -100.0f, 80},   // x = +100 is the last column, not one past it
        {99.0f, -100.0f, 70},    // just inside: trunc(0.995 * 3) = 2
        {150.0f, 150.0f, 40},    // outside the square clamps to the corner pixel
        {-150.0f, 0.0f, 90},     // clamped x, middle row
        {0.0f, 0.0f, 100},       // u = 0.5 -> column 1, v = 0.5 -> row 1
        {0.0f, 100.0f, 20},      // z = +100 is the top of the picture
        {nan, nan, 50},          // a broken position reads the first pixel, never outside the map
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(terrain.getHeightAt(c.x, c.z), heightOf(c.grey)) << c.x << ", " << c.z;
    }
}

TEST(TerrainHeight, BaseHeightWithoutAMapAndTheFullRangeOnBlackAndWhite) {
    TempDir dir;
    Terrain before("unused.png", 200.0f, 10.0f, -1.0f);
    EXPECT_FLOAT_EQ(before.getHeightAt(12.0f, -40.0f), -1.0f);

    Terrain missing("unused.png", 200.0f, 10.0f, -1.0f);
    {
        ConsoleCapture console;
        missing.setHeightmap(cpuHeightmap((dir.path() / "none.png").string()));
        EXPECT_EQ(console.outLines(), std::vector<std::string>{"Failed to load heightmap texture: " +
                                                               (dir.path() / "none.png").string()});
    }
    EXPECT_FLOAT_EQ(missing.getHeightAt(12.0f, -40.0f), -1.0f);

    Terrain black("b.png", 200.0f, 10.0f, -1.0f);
    black.setHeightmap(cpuHeightmap(writeFlatPng(dir.path() / "b.png", 5, 5, 1, 0)));
    Terrain white("w.png", 200.0f, 10.0f, -1.0f);
    white.setHeightmap(cpuHeightmap(writeFlatPng(dir.path() / "w.png", 5, 5, 1, 255)));
    for (float x : {-100.0f, -33.3f, 0.0f, 57.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(black.getHeightAt(x, -x), -1.0f);
        EXPECT_FLOAT_EQ(white.getHeightAt(x, -x), 9.0f);
    }
}

TEST(TerrainGrid, SeventeenByseventeenVerticesAndFourIndicesPerPatch) {
    const auto vertices = terrainGridVertices(200.0f, -1.0f, 16, 16);
    ASSERT_EQ(vertices.size(), 289u);
    EXPECT_EQ(vertices.front(), glm::vec3(-100.0f, -1.0f, -100.0f));
    EXPECT_EQ(vertices[1], glm::vec3(-87.5f, -1.0f, -100.0f));   // x runs within a row
    EXPECT_EQ(vertices[17], glm::vec3(-100.0f, -1.0f, -87.5f));  // z steps with the row
    EXPECT_EQ(vertices.back(), glm::vec3(100.0f, -1.0f, 100.0f));

    const auto indices = terrainGridIndices(16, 16);
    ASSERT_EQ(indices.size(), 1024u);
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin(), indices.begin() + 8),
              (std::vector<std::uint32_t>{0, 17, 18, 1, 1, 18, 19, 2}));
    EXPECT_EQ(std::vector<std::uint32_t>(indices.end() - 4, indices.end()),
              (std::vector<std::uint32_t>{270, 287, 288, 271}));
    for (std::uint32_t i : indices) EXPECT_LT(i, 289u);
}

TEST(TerrainGrid, DetailLevelIsOneVertexPerHeightmapTexelWithinTheLimits) {
    struct Case {
        int width, height, patches;
        float level;
    };
    for (const Case& c : {Case{512, 512, 16, 32.0f},    // the game's heightmap
                          Case{1024, 1024, 16, 64.0f},  // as fine as the limit
                          Case{4096, 4096, 16, 64.0f},  // finer than the limit
                          Case{512, 2048, 16, 64.0f},   // the finer side counts
                          Case{200, 200, 16, 12.5f},    // not a whole number of texels
                          Case{64, 64, 16, 8.0f},       // coarser than the lower limit
                          Case{1, 1, 16, 8.0f}}) {
        EXPECT_FLOAT_EQ(heightmapDetailLevel(c.width, c.height, c.patches, c.patches, 8.0f, 64.0f), c.level)
            << c.width << " x " << c.height;
    }
}

// GL: the terrain drawn into an off-screen target and read back.
// A picture far larger than a heightmap can sensibly be is refused on its header: a few bytes
// claiming 30000 x 30000 used to cost a minute and gigabytes of memory before failing.
TEST(TerrainHeight, OversizedHeightmapIsRefusedBeforeDecoding) {
    TempDir dir;
    const std::string huge = writePngHeaderOnly(dir.path() / "huge.png", 30000, 30000, 0);
    const std::string wide = writeFlatPng(dir.path() / "wide.png", 4097, 2, 1, 128);
    for (const auto& [path, size] : {std::pair{huge, "30000 x 30000"}, std::pair{wide, "4097 x 2"}}) {
        ConsoleCapture console;
        TextureSampler sampler(path, false);
        EXPECT_FALSE(sampler.loaded());
        EXPECT_EQ(console.errLines(), std::vector<std::string>{"Image too large for a heightmap: " + path + " is " +
                                                               size + " pixels (at most 4096 a side)"});
        EXPECT_EQ(console.out(), "");
    }
}

}  // namespace

namespace {

int patchesIn(const std::vector<PatchRun>& runs) {
    int n = 0;
    for (const PatchRun& run : runs) n += run.count;
    return n;
}

TEST(TerrainPatches, OnlyPatchesInViewAreDrawnInRowRuns) {
    // No planes yet: every patch, one run per row.
    Frustum none;
    const auto all = visiblePatchRuns(none, 200.0f, -1.0f, 10.0f, 16, 16);
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(all[3].first, 48);
    EXPECT_EQ(all[3].count, 16);

    // Standing at the centre looking along +x with a 60 degree view to 30 units: a wedge of the
    // grid, each run inside one row, every patch under the camera's sight line included.
    Frustum view;
    view.extractPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 30.0f) *
                       glm::lookAt(glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(1.0f, 2.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    const auto runs = visiblePatchRuns(view, 200.0f, -1.0f, 10.0f, 16, 16);
    EXPECT_GT(patchesIn(runs), 0);
    EXPECT_LT(patchesIn(runs), 256 / 8);
    for (const PatchRun& run : runs) EXPECT_EQ(run.first / 16, (run.first + run.count - 1) / 16);
    auto drawn = [&runs](int row, int column) {
        const int patch = row * 16 + column;
        for (const PatchRun& run : runs)
            if (patch >= run.first && patch < run.first + run.count) return true;
        return false;
    };
    for (float x : {1.0f, 10.0f, 25.0f}) {
        EXPECT_TRUE(drawn(8, static_cast<int>((x + 100.0f) / 12.5f))) << x;  // z = 0 is row 8's lower edge
    }
    EXPECT_FALSE(drawn(8, 5));  // behind the camera
    EXPECT_FALSE(drawn(8, 12)); // beyond the far plane
}

TEST(TerrainPatches, PatchesWhollyBeyondTheReachAreLeftOut) {
    // The camera stands where four 12.5-unit patches meet (rows and columns 7 and 8); its height
    // does not count. Within 20 units across the ground: columns and rows 6 to 9, the corner
    // patches' nearest points being 17.7 away; within 15 the corners drop out.
    const glm::vec3 camera(0.0f, 30.0f, 0.0f);
    struct Case {
        float reach;
        int patches;
    };
    const Case cases[] = {{std::numeric_limits<float>::infinity(), 256}, {20.0f, 16}, {15.0f, 12}, {0.0f, 4}};
    for (const Case& c : cases) {
        const auto runs = visiblePatchRuns(Frustum{}, 200.0f, -1.0f, 10.0f, 16, 16, camera, c.reach);
        EXPECT_EQ(patchesIn(runs), c.patches) << c.reach;
        for (const PatchRun& run : runs) EXPECT_EQ(run.first / 16, (run.first + run.count - 1) / 16) << c.reach;
    }
}

}  // namespace
