#include "world/HeightSlopes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace {

// 3 x 3 heights, rows in order: every slope differs, so a swapped axis or a wrong wrap shows.
const std::vector<unsigned char> kMap = {
    0,   51,  102,  //
    153, 204, 255,  //
    10,  20,  30,
};

TEST(HeightSlopes, CentralDifferencesWrapRoundTheEdges) {
    const std::vector<float> slopes = heightSlopes(kMap.data(), 3, 3);
    ASSERT_EQ(slopes.size(), 18u);
    struct Case {
        int x, y;
        float alongX, alongY;
    };
    const Case cases[] = {
        {0, 0, (51 - 102) / 255.0f, (153 - 10) / 255.0f},   // both neighbours behind wrap round
        {1, 1, (255 - 153) / 255.0f, (20 - 51) / 255.0f},   // inside
        {2, 2, (10 - 20) / 255.0f, (102 - 255) / 255.0f},   // both neighbours ahead wrap round
        {2, 0, (0 - 51) / 255.0f, (255 - 30) / 255.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        const std::size_t i = static_cast<std::size_t>(c.y * 3 + c.x) * 2;
        EXPECT_NEAR(slopes[i], c.alongX, 1e-6f);
        EXPECT_NEAR(slopes[i + 1], c.alongY, 1e-6f);
    }
    EXPECT_TRUE(heightSlopes(nullptr, 3, 3).empty());
    EXPECT_TRUE(heightSlopes(kMap.data(), 0, 3).empty());
}

// GL's bilinear filter with repeat wrapping at texture coordinates (u, v) of a w x h grid.
float bilinear(const std::function<float(int, int)>& texel, int w, int h, float u, float v) {
    const float x = u * static_cast<float>(w) - 0.5f;
    const float y = v * static_cast<float>(h) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) { return texel(((i % w) + w) % w, ((j % h) + h) % h); };
    return (1 - fx) * (1 - fy) * at(x0, y0) + fx * (1 - fy) * at(x0 + 1, y0) + (1 - fx) * fy * at(x0, y0 + 1) +
           fx * fy * at(x0 + 1, y0 + 1);
}

// The ground program's normal used to take four bilinear heights; one bilinear slope must give
// the same differences anywhere on the map.
TEST(HeightSlopes, FilteredSlopeEqualsTheDifferenceOfFilteredHeights) {
    const int w = 3, h = 3;
    const std::vector<float> slopes = heightSlopes(kMap.data(), w, h);
    auto height = [&](int x, int y) { return kMap[static_cast<std::size_t>(y * w + x)] / 255.0f; };
    auto slopeX = [&](int x, int y) { return slopes[static_cast<std::size_t>(y * w + x) * 2]; };
    auto slopeY = [&](int x, int y) { return slopes[static_cast<std::size_t>(y * w + x) * 2 + 1]; };
    const float tx = 1.0f / w, ty = 1.0f / h;
    for (float u = 0.0f; u <= 1.0f; u += 0.07f) {
        for (float v = 0.0f; v <= 1.0f; v += 0.09f) {
            SCOPED_TRACE(::testing::Message() << u << "," << v);
            EXPECT_NEAR(bilinear(slopeX, w, h, u, v),
                        bilinear(height, w, h, u + tx, v) - bilinear(height, w, h, u - tx, v), 1e-5f);
            EXPECT_NEAR(bilinear(slopeY, w, h, u, v),
                        bilinear(height, w, h, u, v + ty) - bilinear(height, w, h, u, v - ty), 1e-5f);
        }
    }
}

}  // namespace
