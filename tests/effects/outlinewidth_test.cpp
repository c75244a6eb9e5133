#include "effects/OutlineWidth.h"

#include <gtest/gtest.h>

// The width follows the smaller side (two pixels at 800) within its limits, and the search reach
// is the farthest whole offset closer than width + 0.5.
TEST(OutlineWidth, FollowsTheSmallerSideAndSetsTheReach) {
    struct Case {
        int width, height;
        float outline;
        int reach;
    };
    for (const Case c : {Case{800, 800, 2.0f, 2}, Case{1600, 800, 2.0f, 2}, Case{1200, 1200, 3.0f, 3},
                         Case{100, 80, 1.5f, 1}, Case{4000, 4000, 5.0f, 5}, Case{1999, 1997, 4.9925f, 5}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FLOAT_EQ(outlineWidthPixels(c.width, c.height), c.outline);
        EXPECT_EQ(outlineSearchReach(outlineWidthPixels(c.width, c.height)), c.reach);
    }
}
