#pragma once
// Where text goes on screen, in normalised device coordinates, without touching the GPU.
// A text position is the left edge of the first glyph and the top of the line.
#include "hud/Glyph.h"

#include <array>
#include <string>
#include <vector>

// Pen advance of a byte that has no glyph, before scale and xScale.
inline constexpr float missingGlyphAdvance = 0.02f;

// Six vertices of (x, y, u, v) for two triangles.
using QuadVertices = std::array<float, 24>;

// Sum of the glyph advances of every byte, times scale and xScale.
float textWidth(const GlyphTable& glyphs, const std::string& text, float scale, float xScale);

// The lowest glyph bottom below the line top (texH + yOffset) over the whole table; 0 when empty.
float maxGlyphExtent(const GlyphTable& glyphs);

// Distance between the tops of consecutive lines of a block. The scale enters twice, as the
// text's line step always has.
float lineStep(const GlyphTable& glyphs, float lineSpacing, float scale);

// The glyph's quad with the pen at (penX, top), its atlas corners flipped for the bottom-up atlas.
QuadVertices glyphQuad(const Glyph& glyph, float penX, float top, float scale, float xScale);

// The quads of a whole line drawn at (x, top), one after another in `vertices` (cleared first), so
// the line is drawn in one call: a byte without a glyph only moves the pen, as in textWidth.
void lineQuads(const GlyphTable& glyphs, const std::string& text, float x, float top, float scale, float xScale,
               std::vector<float>& vertices);

// A backdrop rectangle: top-left corner (x, y), extending right by width and down by height.
struct Backdrop {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Backdrop of one line drawn at (x, y).
Backdrop lineBackdrop(const GlyphTable& glyphs, const std::string& text, float x, float y, float scale, float xScale);

// Backdrop of a block of lines drawn at (x, y).
Backdrop blockBackdrop(const GlyphTable& glyphs, const std::vector<std::string>& lines, float x, float y,
                       float lineSpacing, float scale, float xScale);
