// The full-screen quads of the pictures and the distortion overlay's jitter.
#include "hud/ScreenQuad.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenQuad, PicturesCoverTheWindowUpright) {
    const QuadVertices q = fullScreenQuad();
    const QuadVertices expected = {-1, 1, 0, 1, 1, 1, 1, 1, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, -1, -1, 0, 0};
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_FLOAT_EQ(q[i], expected[i]) << i;
}

TEST(ScreenQuad, DistortionShowsNinetyPercentShiftedByTheJitter) {
    struct Case {
        int r;
        float jitter;
    } cases[] = {{0, -0.05f}, {199, 0.0495f}, {100, 0.0f}, {200, -0.05f}, {12345, 0.0225f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(distortionJitter(c.r), c.jitter) << c.r;
        const QuadVertices q = distortionQuad(c.r);
        const float uLeft = 0.05f + c.jitter, uRight = 0.95f + c.jitter;
        const QuadVertices expected = {-1, 1, uLeft, 1, 1, 1, uRight, 1, 1, -1, uRight, 0,
                                       -1, 1, uLeft, 1, 1, -1, uRight, 0, -1, -1, uLeft, 0};
        for (std::size_t i = 0; i < q.size(); ++i) EXPECT_FLOAT_EQ(q[i], expected[i]) << c.r << " at " << i;
    }
    // The extreme draws: the window shows 0 to 0.9 and 0.0995 to 0.9995 of the picture.
    EXPECT_FLOAT_EQ(distortionQuad(0)[2], 0.0f);
    EXPECT_FLOAT_EQ(distortionQuad(0)[6], 0.9f);
    EXPECT_FLOAT_EQ(distortionQuad(199)[6], 0.9995f);
}

}  // namespace
