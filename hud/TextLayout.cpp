/*
 * Turns text and a glyph table into vertex data and backdrop rectangles. lineQuads moves a pen
 * along the bytes and has glyphQuad place each glyph, using the same advances that textWidth sums,
 * so measured and drawn widths agree. The backdrops combine that width with a height taken from
 * the whole table, so a line's height does not depend on its letters. No state is kept between
 * calls.
 */
#include "hud/TextLayout.h"

#include <algorithm>

namespace {
// Margin of a backdrop around its text, in normalised device units.
constexpr float backdropMargin = 0.01f;
}  // namespace

float textWidth(const GlyphTable& glyphs, const std::string& text, float scale, float xScale) {
    float width = 0.0f;
    // Unsigned, so bytes from 128 up are not looked up as negative codes where char is signed.
    for (unsigned char c : text) {
        auto it = glyphs.find(c);
        width += scale * (it == glyphs.end() ? missingGlyphAdvance : it->second.xAdvance) * xScale;
    }
    return width;
}

float maxGlyphExtent(const GlyphTable& glyphs) {
    float extent = 0.0f;
    for (const auto& entry : glyphs) extent = std::max(extent, entry.second.texH + entry.second.yOffset);
    return extent;
}

float lineStep(const GlyphTable& glyphs, float lineSpacing, float scale) {
    return maxGlyphExtent(glyphs) * scale * lineSpacing * scale;
}

QuadVertices glyphQuad(const Glyph& g, float penX, float top, float scale, float xScale) {
    const float left = penX + scale * g.xOffset * xScale;
    const float quadTop = top - scale * g.yOffset;
    const float right = left + scale * g.texW * xScale;
    const float bottom = quadTop - scale * g.texH;
    const float uLeft = g.texX;
    const float uRight = g.texX + g.texW;
    // The flip puts the glyph's top at the larger v: texY 0.25 and texH 0.125 give vTop 0.75 and
    // vBottom 0.625.
    const float vTop = 1.0f - g.texY;
    const float vBottom = 1.0f - (g.texY + g.texH);
    // Both triangles wind clockwise with y up; keep them alike, or face culling would drop half
    // the glyph.
    return {left,  quadTop, uLeft,  vTop,    right, bottom,  uRight, vBottom, left,  bottom, uLeft,  vBottom,
            left,  quadTop, uLeft,  vTop,    right, quadTop, uRight, vTop,    right, bottom, uRight, vBottom};
}

void lineQuads(const GlyphTable& glyphs, const std::string& text, float x, float top, float scale, float xScale,
               std::vector<float>& vertices) {
    // Clearing keeps the capacity, so a reused vector rarely reallocates.
    vertices.clear();
    float penX = x;
    for (unsigned char c : text) {
        auto it = glyphs.find(c);
        if (it == glyphs.end()) {
            penX += scale * missingGlyphAdvance * xScale;
            continue;
        }
        const QuadVertices quad = glyphQuad(it->second, penX, top, scale, xScale);
        vertices.insert(vertices.end(), quad.begin(), quad.end());
        penX += scale * it->second.xAdvance * xScale;
    }
}

Backdrop lineBackdrop(const GlyphTable& glyphs, const std::string& text, float x, float y, float scale, float xScale) {
    return {x - backdropMargin, y, textWidth(glyphs, text, scale, xScale) + 2.0f * backdropMargin,
            maxGlyphExtent(glyphs) * scale * scale + 2.0f * backdropMargin};
}

Backdrop blockBackdrop(const GlyphTable& glyphs, const std::vector<std::string>& lines, float x, float y,
                       float lineSpacing, float scale, float xScale) {
    float widest = 0.0f;
    for (const std::string& line : lines) widest = std::max(widest, textWidth(glyphs, line, scale, xScale));
    const float n = static_cast<float>(lines.size());
    // An empty list still gives a 0.02 by 0.02 rectangle, the margins alone.
    return {x - backdropMargin, y, widest + 2.0f * backdropMargin,
            n * lineStep(glyphs, lineSpacing, scale) + 2.0f * backdropMargin};
}
