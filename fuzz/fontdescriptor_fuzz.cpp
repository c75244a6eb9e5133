// The bitmap-font descriptor reader over any text: false or glyphs, never a crash, and every
// stored glyph made of finite numbers (it was divided by a positive atlas size).
#include "FuzzSupport.h"
#include "hud/FontDescriptor.h"
#include "hud/TextLayout.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceConsole();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    GlyphTable glyphs;
    int scaleW = 0, scaleH = 0;
    const bool ok = parseFontDescriptor(in, "fuzz.fnt", glyphs, scaleW, scaleH);
    if (ok && glyphs.empty()) std::abort();
    for (const auto& entry : glyphs) {
        const Glyph& g = entry.second;
        for (float v : {g.texX, g.texY, g.texW, g.texH, g.xOffset, g.yOffset, g.xAdvance})
            if (!std::isfinite(v)) std::abort();
    }
    // Layout over the glyphs read, including bytes without one.
    textWidth(glyphs, "Task: Find the key \xE9", 0.8f, 0.5f);
    maxGlyphExtent(glyphs);
    return 0;
}
