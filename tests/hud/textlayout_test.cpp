// Text width, line steps, glyph quads and backdrops: where text lands, without a GPU.
#include "hud/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// Glyph fields run atlas left, atlas top, width, height, x offset, y offset, advance. 'A' has the
// larger y offset but 'b' reaches lower, so taking the extent from the wrong glyph or from one
// field alone shows up.
GlyphTable twoGlyphs() {
    GlyphTable t;
    t['A'] = Glyph{0.25f, 0.5f, 0.1f, 0.2f, 0.01f, 0.05f, 0.12f};
    t['b'] = Glyph{0.0f, 0.0f, 0.08f, 0.3f, 0.0f, 0.02f, 0.1f};
    return t;
}

TEST(TextLayout, WidthAddsAdvancesAndAFixedStepForMissingGlyphs) {
    const GlyphTable t = twoGlyphs();
    EXPECT_FLOAT_EQ(textWidth(t, "", 1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(textWidth(t, "Ab", 1.0f, 1.0f), 0.22f);
    // Both factors multiply the whole width: 0.22 x 0.8 x 0.5 = 0.088.
    EXPECT_FLOAT_EQ(textWidth(t, "Ab", 0.8f, 0.5f), 0.22f * 0.4f);
    // '?' has no glyph: 0.02 before scale and xScale.
    EXPECT_FLOAT_EQ(textWidth(t, "A?", 2.0f, 0.5f), (0.12f + 0.02f) * 1.0f);
    // Bytes above 127 are looked up as themselves.
    GlyphTable accented;
    accented[0xE9] = Glyph{0, 0, 0, 0, 0, 0, 0.5f};
    // Falling back to the missing-glyph step would give 0.02 here instead of 0.5.
    EXPECT_FLOAT_EQ(textWidth(accented, "\xE9", 1.0f, 1.0f), 0.5f);
}

TEST(TextLayout, LineStepUsesTheScaleTwice) {
    const GlyphTable t = twoGlyphs();
    EXPECT_FLOAT_EQ(maxGlyphExtent(GlyphTable{}), 0.0f);
    // Extent is y offset plus height: 0.05 + 0.2 = 0.25 for 'A', 0.02 + 0.3 = 0.32 for 'b', and
    // the larger wins.
    EXPECT_FLOAT_EQ(maxGlyphExtent(t), 0.32f);
    // 0.5 x 1.2 x 0.5 = 0.3 extents apart, not 0.6.
    EXPECT_FLOAT_EQ(lineStep(t, 1.2f, 0.5f), 0.3f * 0.32f);
    EXPECT_FLOAT_EQ(lineStep(t, 0.8f, 0.8f), 0.512f * 0.32f);
}

TEST(TextLayout, GlyphQuadSitsBelowTheLineTopWithFlippedAtlasRows) {
    const Glyph g = twoGlyphs()['A'];
    const QuadVertices q = glyphQuad(g, 0.5f, 0.2f, 2.0f, 0.5f);
    // The last argument, 0.5, narrows x offset and width only; y offset and height take just the
    // scale of 2.
    const float left = 0.5f + 2.0f * 0.01f * 0.5f, top = 0.2f - 2.0f * 0.05f;
    const float right = left + 2.0f * 0.1f * 0.5f, bottom = top - 2.0f * 0.2f;
    // The glyph's bottom row has the smaller v: 0.5 - 0.2 = 0.3.
    const float uL = 0.25f, uR = 0.35f, vT = 0.5f, vB = 0.3f;
    const QuadVertices expected = {left, top, uL, vT, right, bottom, uR, vB, left,  bottom, uL, vB,
                                   left, top, uL, vT, right, top,    uR, vT, right, bottom, uR, vB};
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_FLOAT_EQ(q[i], expected[i]) << i;
}

TEST(TextLayout, LineQuadsFollowThePenAndSkipBytesWithoutGlyphs) {
    const GlyphTable t = twoGlyphs();
    std::vector<float> v{9.0f, 9.0f};  // whatever the last line left is cleared
    lineQuads(t, "A?b", 0.5f, 0.2f, 2.0f, 0.5f, v);
    // 'A' at the pen; '?' moves it by 0.02 only; 'b' after both advances.
    const QuadVertices a = glyphQuad(t.at('A'), 0.5f, 0.2f, 2.0f, 0.5f);
    const QuadVertices b = glyphQuad(t.at('b'), 0.5f + 2.0f * (0.12f + 0.02f) * 0.5f, 0.2f, 2.0f, 0.5f);
    // The '?' adds no vertices, so three bytes give two quads.
    ASSERT_EQ(v.size(), 2 * a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(v[i], a[i]) << i;
        EXPECT_FLOAT_EQ(v[a.size() + i], b[i]) << i;
    }
    lineQuads(t, "??", 0.0f, 0.0f, 1.0f, 1.0f, v);
    EXPECT_TRUE(v.empty());
}

TEST(TextLayout, BackdropsFrameTheTextWithTheirMargins) {
    const GlyphTable t = twoGlyphs();
    Backdrop empty = lineBackdrop(t, "", 0.0f, 0.0f, 1.0f, 1.0f);
    // Even empty text keeps the margin of 0.01 on each side.
    EXPECT_FLOAT_EQ(empty.width, 0.02f);
    EXPECT_FLOAT_EQ(empty.x, -0.01f);

    Backdrop line = lineBackdrop(t, "Ab", 0.1f, 0.5f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(line.x, 0.09f);
    EXPECT_FLOAT_EQ(line.y, 0.5f);
    EXPECT_FLOAT_EQ(line.width, 0.11f + 0.02f);
    // Height takes the scale twice, 0.32 x 0.5 x 0.5 = 0.08, plus 0.02 of margin.
    EXPECT_FLOAT_EQ(line.height, 0.32f * 0.25f + 0.02f);

    // The widest line sits in the middle, so sizing by the first or last line would fail.
    Backdrop block = blockBackdrop(t, {"A", "Ab", "b"}, -0.95f, 0.95f, 1.2f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(block.x, -0.96f);
    EXPECT_FLOAT_EQ(block.width, 0.22f * 0.25f + 0.02f);
    // Three line steps of 0.3 x 0.32 = 0.096 plus the margin make 0.308.
    EXPECT_FLOAT_EQ(block.height, 3.0f * 0.3f * 0.32f + 0.02f);
}

}  // namespace
