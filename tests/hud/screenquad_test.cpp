// The full-screen quads of the pictures and the distortion overlay's jitter.
#include "hud/ScreenQuad.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenQuad, PicturesCoverTheWindowUpright) {
    const QuadVertices q = fullScreenQuad();
    const QuadVertices expected = {-1, 1, 0, 1, 1, 1, 1, 1, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, -1, -1, 0, 0};
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_FLOAT_EQ(q[i], expected[i]) << i;
}

TEST(ScreenQuad, PicturesCoverTheWindowInTheirOwnProportions) {
    // What part of a picture shows: u0, u1 across, v0, v1 up.
    struct Case {
        float picture, window;
        float u0, u1, v0, v1;
    } cases[] = {
        {4.0f / 3.0f, 16.0f / 9.0f, 0.0f, 1.0f, 0.125f, 0.875f},  // wide window: top and bottom cropped
        {4.0f / 3.0f, 1.0f, 0.125f, 0.875f, 0.0f, 1.0f},          // square window: the sides cropped
        {16.0f / 9.0f, 16.0f / 9.0f, 0.0f, 1.0f, 0.0f, 1.0f},     // same shape: all of it
        {4.0f / 3.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},              // minimised window: stretched
        {0.0f, 1.5f, 0.0f, 1.0f, 0.0f, 1.0f},                     // no picture size: stretched
    };
    for (const Case& c : cases) {
        const QuadVertices q = coverQuad(c.picture, c.window);
        const QuadVertices expected = {-1, 1, c.u0, c.v1, 1, 1, c.u1, c.v1, 1, -1, c.u1, c.v0,
                                       -1, 1, c.u0, c.v1, 1, -1, c.u1, c.v0, -1, -1, c.u0, c.v0};
        for (std::size_t i = 0; i < q.size(); ++i)
            EXPECT_FLOAT_EQ(q[i], expected[i]) << c.picture << " in " << c.window << " at " << i;
    }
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
