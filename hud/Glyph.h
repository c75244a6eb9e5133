#pragma once
// One character of the bitmap font. Every value is a fraction of the atlas: horizontal ones of
// its width, vertical ones of its height, so the atlas size sets the size of the text on screen.
#include <cstdint>
#include <unordered_map>

struct Glyph {
    float texX = 0.0f;      // left edge of the cell in the atlas
    float texY = 0.0f;      // top edge of the cell, from the top of the image
    float texW = 0.0f;      // cell width
    float texH = 0.0f;      // cell height
    float xOffset = 0.0f;   // quad shift right of the pen
    float yOffset = 0.0f;   // quad shift below the line top
    float xAdvance = 0.0f;  // pen advance after the glyph
};

// Glyphs by 8-bit character code.
using GlyphTable = std::unordered_map<std::uint8_t, Glyph>;
