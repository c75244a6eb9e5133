/*
 * Lays letters along a pen position and merges each rasterised glyph into one float per pixel,
 * from which a blurred copy can be taken. Measuring and stamping step the pen by the same advance,
 * tracking and kerning; centring relies on that, so a change to one must be made in the other.
 */
#include "TextMask.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>

TextMask::TextMask(int width, int height)
    : width_(width), height_(height), mask_(static_cast<std::size_t>(width) * height, 0.0f) {}

float TextMask::measure(const TrueTypeFont& font, const std::string& text, float em, float tracking) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each byte is one code point from 0 to 255; without the cast, a signed char could turn
        // negative.
        width += font.glyph(static_cast<unsigned char>(text[i]), em).advance + tracking;
        if (i + 1 < text.size())
            width += font.kerning(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]), em);
    }
    // The loop adds tracking after the last letter too, so one is taken off: three letters have
    // two gaps.
    return width - tracking;
}

void TextMask::stamp(const TrueTypeFont& font, const std::string& text, float em, float x, float baseline,
                     float tracking, Rng* typewriter) {
    float pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i]);
        const GlyphBitmap g = font.glyph(code, em);
        int dy = 0;
        float strength = 1.0f;
        if (typewriter) {
            dy = typewriter->below(3) - 1;
            strength = typewriter->uniform(0.72f, 1.0f);
        }
        // Only the glyph's place is rounded to whole pixels. The pen keeps its fraction, so
        // rounding errors do not add up along the line.
        const int ox = static_cast<int>(std::lround(pen)) + g.left;
        const int oy = static_cast<int>(std::lround(baseline)) + g.top + dy;
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const int px = ox + gx, py = oy + gy;
                if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
                float& m = mask_[static_cast<std::size_t>(py) * width_ + px];
                // The larger value wins, so where letters overlap the coverage does not add up
                // past full.
                m = std::max(m, g.at(gx, gy) * strength);
            }
        pen += g.advance + tracking;
        if (i + 1 < text.size()) pen += font.kerning(code, static_cast<unsigned char>(text[i + 1]), em);
    }
}

void TextMask::stampCentred(const TrueTypeFont& font, const std::string& text, float em, float centreX,
                            float baseline, float tracking, Rng* typewriter) {
    stamp(font, text, em, centreX - 0.5f * measure(font, text, em, tracking), baseline, tracking, typewriter);
}

TextMask TextMask::blurred(int radius) const {
    TextMask out = *this;
    std::vector<float> tmp(mask_.size());
    // The window's weights sum to 1, so an even area keeps its value: radius 2 averages 5 texels
    // at 0.2 each.
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float s = 0.0f;
                // Past the border the edge texel repeats: at x = 0 with radius 2, column 0 counts
                // three times.
                for (int k = -radius; k <= radius; ++k) s += out.at(std::clamp(x + k, 0, width_ - 1), y);
                tmp[static_cast<std::size_t>(y) * width_ + x] = s * norm;
            }
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float s = 0.0f;
                for (int k = -radius; k <= radius; ++k)
                    s += tmp[static_cast<std::size_t>(std::clamp(y + k, 0, height_ - 1)) * width_ + x];
                out.mask_[static_cast<std::size_t>(y) * width_ + x] = s * norm;
            }
    }
    return out;
}
