#include "effects/OutlineRegion.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 200 x 100 window looking down -z from the origin, 90 degrees across vertically.
glm::mat4 camera() {
    return glm::perspective(glm::radians(90.0f), 2.0f, 0.1f, 100.0f) *
           glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(OutlineRegion, CoversTheSpheresImageWidenedAndClamped) {
    // Straight ahead at distance 10, radius 1: its image spans about 1/10 of the half-height
    // (5 pixels) round the centre (100, 50); the box round the sphere reaches a little farther.
    const auto ahead = sphereWindowRect(camera(), {0.0f, 0.0f, -10.0f}, 1.0f, 200, 100, 3);
    ASSERT_TRUE(ahead);
    EXPECT_LE(ahead->x, 100 - 5 - 3);
    EXPECT_GE(ahead->x, 100 - 10 - 3);
    EXPECT_LE(ahead->y, 50 - 5 - 3);
    EXPECT_GE(ahead->x + ahead->width, 100 + 5 + 3);
    EXPECT_LE(ahead->x + ahead->width, 100 + 10 + 3);
    EXPECT_GE(ahead->y + ahead->height, 50 + 5 + 3);

    // Partly off the left edge: clamped to the window.
    const auto left = sphereWindowRect(camera(), {-19.5f, 0.0f, -10.0f}, 1.0f, 200, 100, 3);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->x, 0);
    EXPECT_GT(left->width, 0);
    EXPECT_LT(left->width, 20);

    // Wholly off to the side, beyond the margin: nothing to composite.
    const auto aside = sphereWindowRect(camera(), {-60.0f, 0.0f, -10.0f}, 1.0f, 200, 100, 3);
    ASSERT_TRUE(aside);
    EXPECT_TRUE(aside->empty());

    // Reaching behind the camera (the camera inside it, or beside it): no bound, the whole window.
    EXPECT_FALSE(sphereWindowRect(camera(), {0.0f, 0.0f, -0.5f}, 1.0f, 200, 100, 3));
    EXPECT_FALSE(sphereWindowRect(camera(), {2.0f, 0.0f, 0.5f}, 1.0f, 200, 100, 3));
}

// What is left round a hole: every pixel of the outer rectangle outside the hole exactly once.
TEST(OutlineRegion, RectsAroundAHoleCoverTheRestOnce) {
    struct Case {
        const char* name;
        PixelRect hole;
        std::size_t parts;
    };
    const PixelRect outer{10, 20, 40, 30};
    for (const Case& c : {Case{"inside", {20, 30, 10, 5}, 4}, Case{"touching the left edge", {10, 30, 10, 5}, 3},
                          Case{"over a corner and beyond", {0, 0, 15, 25}, 2}, Case{"covering all", {0, 0, 100, 100}, 0},
                          Case{"outside", {60, 60, 5, 5}, 1}, Case{"empty", {20, 30, 0, 5}, 1}}) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelRect> parts = rectsAround(outer, c.hole);
        EXPECT_EQ(parts.size(), c.parts);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                auto in = [x, y](const PixelRect& r) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; };
                const int covered = static_cast<int>(std::count_if(parts.begin(), parts.end(), in));
                const bool wanted = in(outer) && !(in(c.hole) && !c.hole.empty());
                ASSERT_EQ(covered, wanted ? 1 : 0) << "pixel " << x << ", " << y;
            }
    }
}

}  // namespace
