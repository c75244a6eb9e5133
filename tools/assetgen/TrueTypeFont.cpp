/*
 * Wraps stb_truetype: a font file is read whole into memory, and glyph bitmaps and metrics are
 * then scaled from font units to pixels for the em size asked for. The parsed font info points
 * into the file's bytes rather than copying them, so both live in the same object, and loading has
 * to succeed before anything is queried.
 */
#include "TrueTypeFont.h"

#include <stb/stb_truetype.h>

#include <cstdio>
#include <fstream>
#include <iterator>

TrueTypeFont::TrueTypeFont() : info_(new stbtt_fontinfo{}) {}

TrueTypeFont::~TrueTypeFont() { delete info_; }

bool TrueTypeFont::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as no bytes, and the empty test comes first so that stb
    // never parses an empty buffer.
    if (data_.empty() || !stbtt_InitFont(info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        std::fprintf(stderr, "assetgen: cannot read font %s (install the font packages listed in tools/setup.sh)\n",
                     path.string().c_str());
        return false;
    }
    return true;
}

GlyphBitmap TrueTypeFont::glyph(int codepoint, float em) const {
    // Pixels per font unit: with 1000 units to the em and em = 20 the scale is 0.02, so an advance
    // of 600 units becomes 12 pixels.
    const float scale = stbtt_ScaleForMappingEmToPixels(info_, em);
    GlyphBitmap g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_, codepoint, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(info_, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.left = x0;
    g.top = y0;
    // A space has no outline but still moves the pen, so it returns with its advance set and no
    // coverage.
    if (g.width <= 0 || g.height <= 0) {
        g.width = g.height = 0;
        return g;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(g.width) * g.height);
    // The stride equals the width, so rows are packed without gaps, as GlyphBitmap::at expects.
    stbtt_MakeCodepointBitmap(info_, bytes.data(), g.width, g.height, g.width, scale, scale, codepoint);
    g.coverage.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) g.coverage[i] = bytes[i] / 255.0f;
    return g;
}

float TrueTypeFont::kerning(int first, int second, float em) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info_, first, second)) *
           stbtt_ScaleForMappingEmToPixels(info_, em);
}

float TrueTypeFont::ascent(float em) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * stbtt_ScaleForMappingEmToPixels(info_, em);
}

float TrueTypeFont::descent(float em) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info_, &ascent, &descent, &gap);
    return static_cast<float>(descent) * stbtt_ScaleForMappingEmToPixels(info_, em);
}
