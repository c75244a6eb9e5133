#include "FontAtlas.h"

#include "Canvas.h"
#include "TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The HUD draws glyphs at their atlas fraction of the screen, so the atlas size is the text
// size: an em of 21 px in 320 rows is about 30 px on a 1080-row screen at the inventory's scale.
// The atlas is taller than wide because the HUD halves text widths.
constexpr int atlasWidth = 256;
constexpr int atlasHeight = 320;
constexpr float emPixels = 21.0f;
// Dark outline around each glyph so white text reads over the moonlit ground.
constexpr int outlinePixels = 2;
// The HUD steps lines by less than a glyph's height at small scales; room above the glyphs in
// each line (as a fraction of the em) keeps its lines apart.
constexpr float lineTopRoom = 0.62f;

struct Cell {
    int code;
    int x, y, width, height;
    int xoffset, yoffset;
    int xadvance;
};

// Coverage grown by the outline radius, with a soft edge.
std::vector<float> outlineOf(const GlyphBitmap& g, int pad, int w, int h) {
    std::vector<float> out(static_cast<std::size_t>(w) * h, 0.0f);
    const float reach = static_cast<float>(outlinePixels) + 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (int dy = -outlinePixels - 1; dy <= outlinePixels + 1; ++dy)
                for (int dx = -outlinePixels - 1; dx <= outlinePixels + 1; ++dx) {
                    const int gx = x - pad + dx, gy = y - pad + dy;
                    if (gx < 0 || gy < 0 || gx >= g.width || gy >= g.height) continue;
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    const float falloff = std::clamp(reach - d + 0.5f, 0.0f, 1.0f);
                    best = std::max(best, g.at(gx, gy) * falloff);
                }
            out[static_cast<std::size_t>(y) * w + x] = best;
        }
    return out;
}

}  // namespace

bool generateHudFont(const std::filesystem::path& root) {
    TrueTypeFont font;
    if (!font.load(hudFontFile)) return false;

    const float ascent = font.ascent(emPixels);
    const int lineTop = static_cast<int>(std::lround(ascent + lineTopRoom * emPixels));
    Canvas atlas(atlasWidth, atlasHeight);
    std::vector<Cell> cells;
    int penX = 1, penY = 1, rowHeight = 0;
    for (int code = 32; code < 127; ++code) {
        const GlyphBitmap g = font.glyph(code, emPixels);
        const int xadvance = static_cast<int>(std::lround(g.advance));
        if (g.width == 0) {
            cells.push_back({code, 0, 0, 0, 0, 0, 0, xadvance});
            continue;
        }
        const int pad = outlinePixels + 1;
        const int w = g.width + 2 * pad, h = g.height + 2 * pad;
        if (penX + w + 1 > atlasWidth) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + h + 1 > atlasHeight) {
            std::fprintf(stderr, "assetgen: the HUD font does not fit its atlas\n");
            return false;
        }
        const std::vector<float> outline = outlineOf(g, pad, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int gx = x - pad, gy = y - pad;
                const float ink = (gx >= 0 && gy >= 0 && gx < g.width && gy < g.height) ? g.at(gx, gy) : 0.0f;
                const float edge = outline[static_cast<std::size_t>(y) * w + x] * 0.85f;
                const float alpha = std::max(ink, edge);
                const float white = alpha > 0.0f ? ink / alpha : 0.0f;
                atlas.set(penX + x, penY + y, glm::vec4(white, white, white, alpha));
            }
        cells.push_back({code, penX, penY, w, h, g.left - pad, lineTop + g.top - pad, xadvance});
        penX += w + 1;
        rowHeight = std::max(rowHeight, h);
    }

    if (!atlas.writePng(root / "font" / "WhitePeaberry.png", 4)) return false;
    std::ofstream fnt(root / "font" / "WhitePeaberry.fnt", std::ios::binary);
    fnt << "info face=\"Courier Prime Bold\" size=" << static_cast<int>(emPixels)
        << " bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline="
        << outlinePixels << "\n";
    fnt << "common lineHeight=" << static_cast<int>(std::lround(lineTop - font.descent(emPixels)))
        << " base=" << lineTop << " scaleW=" << atlasWidth << " scaleH=" << atlasHeight
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt << "page id=0 file=\"WhitePeaberry.png\"\n";
    fnt << "chars count=" << cells.size() << "\n";
    for (const Cell& c : cells)
        fnt << "char id=" << c.code << " x=" << c.x << " y=" << c.y << " width=" << c.width << " height=" << c.height
            << " xoffset=" << c.xoffset << " yoffset=" << c.yoffset << " xadvance=" << c.xadvance
            << " page=0 chnl=15\n";
    return static_cast<bool>(fnt);
}
