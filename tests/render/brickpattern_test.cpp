/*
 * Checks the generated brick texture by sampling its RGB bytes at places where the pattern is
 * known. Mortar is recognised by equal channels and brick by unequal ones, so the tests need exact
 * values only for the first pixel.
 */
#include "render/BrickPattern.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kSize = 512;

struct Pixel {
    int r, g, b;
    bool grey() const { return r == g && g == b; }
};

// Pixels are row by row, three bytes each, with no padding: row 1, column 0 starts at byte 1536.
// Valid only for images kSize wide.
Pixel at(const std::vector<std::uint8_t>& px, int row, int col) {
    const size_t i = (static_cast<size_t>(row) * kSize + static_cast<size_t>(col)) * 3;
    return {px[i], px[i + 1], px[i + 2]};
}

TEST(BrickPattern, NoiseAndFirstPixelMatchHandComputation) {
    // n = 0: k = (-771171059) with bit 31 cleared = 1376312589.
    EXPECT_FLOAT_EQ(latticeNoise(0), 1.0f - 1376312589.0f / 1073741824.0f);
    const auto px = brickPixels(kSize, kSize);
    ASSERT_EQ(px.size(), static_cast<size_t>(kSize * kSize * 3));
    // Pixel (0, 0) is mortar with every octave at n = 0: 0.15 * 0.875 * N(0) + 0.7 -> 169.
    const Pixel p = at(px, 0, 0);
    // N(0) is about -0.2818, so the grey is 0.7 - 0.0370 = 0.6630, and 0.6630 * 255 = 169.07.
    EXPECT_EQ(p.r, 169);
    EXPECT_TRUE(p.grey());
}

TEST(BrickPattern, MortarRowsAreGreyAcrossTheWholeRow) {
    const auto px = brickPixels(kSize, kSize);
    int mortarRows = 0;
    for (int i = 0; i < kSize; ++i) {
        const float y = std::fmod((static_cast<float>(i) / kSize) / 0.1f, 1.0f);
        // y is the position within a course of 51.2 rows. Row 10 gives 0.195 and is mortar; row 11
        // gives 0.215 and is skipped.
        if (!(y < 0.19999999f || y > 0.8f)) continue;
        ++mortarRows;
        for (int j = 0; j < kSize; ++j) ASSERT_TRUE(at(px, i, j).grey()) << "row " << i << " col " << j;
    }
    // Mortar takes about 40% of each course, some 205 rows; the bound of 170 guards against a loop
    // that checked almost nothing.
    EXPECT_GT(mortarRows, kSize / 3);
}

TEST(BrickPattern, AlternateCoursesAreShiftedByHalfABrick) {
    const auto px = brickPixels(kSize, kSize);
    // Middle rows of course 0 (v = 0.05) and course 1 (v = 0.15).
    const int course0 = static_cast<int>(0.05 * kSize), course1 = static_cast<int>(0.15 * kSize);
    const int atJoint = static_cast<int>(0.01 * kSize);    // u = 0.01: head joint of even courses
    const int atOffset = static_cast<int>(0.16 * kSize);   // u = 0.16: head joint of odd courses
    EXPECT_TRUE(at(px, course0, atJoint).grey());
    EXPECT_FALSE(at(px, course0, atOffset).grey());
    EXPECT_TRUE(at(px, course1, atOffset).grey());
    EXPECT_FALSE(at(px, course1, atJoint).grey());
    // Brick faces are red-brown.
    const Pixel brick = at(px, course0, atOffset);
    EXPECT_GT(brick.r, brick.g + 40);
    EXPECT_GT(brick.g, brick.b);
}

TEST(BrickPattern, EmptySizeGivesNoPixels) {
    EXPECT_TRUE(brickPixels(0, 16).empty());
    EXPECT_EQ(brickPixels(3, 1).size(), 9u);
}

}  // namespace
