/*
 * Turns bottom-up RGB bytes into P3 text and saves it; writePpm checks the buffer size before
 * ppmText reads it unchecked.
 */
#include "app/Screenshot.h"

#include "core/AtomicFile.h"

#include <cstdio>

std::string ppmText(std::uint32_t width, std::uint32_t height, const std::vector<unsigned char>& rgbBottomUp) {
    std::string text;
    char buf[64];
    std::snprintf(buf, sizeof buf, "P3\n%d %d\n%d\n", static_cast<int>(width), static_cast<int>(height), 255);
    text += buf;
    // Twelve characters per pixel plus a line end per row: 2 by 2 reserves 50 beyond the header.
    text.reserve(text.size() + static_cast<std::size_t>(width) * height * 12 + height);
    // Testing before the decrement ends the unsigned count after row 0 and skips zero height.
    for (std::uint32_t r = height; r-- > 0;) {
        const unsigned char* row = rgbBottomUp.data() + static_cast<std::size_t>(r) * width * 3;
        for (std::uint32_t x = 0; x < width; ++x) {
            std::snprintf(buf, sizeof buf, "%3d %3d %3d ", row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
            text += buf;
        }
        text += "\n";
    }
    return text;
}

bool writePpm(const std::string& path, std::uint32_t width, std::uint32_t height,
              const std::vector<unsigned char>& rgbBottomUp) {
    if (rgbBottomUp.size() < static_cast<std::size_t>(width) * height * 3) return false;
    return writeFileAtomically(path, ppmText(width, height, rgbBottomUp));
}
