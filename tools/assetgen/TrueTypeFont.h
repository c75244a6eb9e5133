#pragma once
// A TrueType or OpenType font file from the system's font packages, read with stb_truetype.
#include <filesystem>
#include <string>
#include <vector>

struct stbtt_fontinfo;

// One rasterised glyph: coverage 0..1, row 0 at the top, placed at (left, top) from the pen on
// the baseline (top is negative above the baseline).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    float advance = 0.0f;  // pixels
    std::vector<float> coverage;
    float at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

class TrueTypeFont {
public:
    TrueTypeFont();
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // False (with a line on standard error) when the file is missing or not a font.
    bool load(const std::filesystem::path& path);

    // The glyph of a character at an em size of `em` pixels.
    GlyphBitmap glyph(int codepoint, float em) const;
    // Kerning between two characters, in pixels at `em`.
    float kerning(int first, int second, float em) const;
    // Ascent and descent (descent negative) in pixels at `em`.
    float ascent(float em) const;
    float descent(float em) const;

private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo* info_;
};

// The system font files the generator uses (Debian packages fonts-courier-prime,
// fonts-gnutypewriter and fonts-blankenburg).
inline const std::filesystem::path hudFontFile = "/usr/share/fonts/opentype/courier-prime/Courier Prime Bold.otf";
inline const std::filesystem::path typewriterFontFile = "/usr/share/fonts/truetype/gnutypewriter/GNUTypewriter.ttf";
inline const std::filesystem::path blackletterFontFile = "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf";
