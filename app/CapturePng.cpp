/*
 * Parses a text PPM value by value, encodes the samples as a PNG in memory and hands the bytes to
 * the atomic file writer. Each check returns before the output path is touched.
 */
#include "app/CapturePng.h"

#include "core/AtomicFile.h"

#include <stb/stb_image_write.h>

#include <fstream>
#include <vector>

bool writePngFromPpm(const std::string& ppmPath, const std::string& pngPath) {
    std::ifstream in(ppmPath);
    std::string magic;
    long width = 0, height = 0, maxValue = 0;
    if (!(in >> magic >> width >> height >> maxValue) || magic != "P3" || maxValue != 255) return false;
    // Bounds keep a corrupt header from asking for an absurd buffer.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    // At the largest accepted size, 16384 x 16384, this is 805,306,368 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (auto& p : pixels) {
        // Read as an int because extracting into an unsigned char would take one character: "255"
        // would give '2'.
        int v = -1;
        if (!(in >> v) || v < 0 || v > 255) return false;
        p = static_cast<unsigned char>(v);
    }
    // Encoded in memory first, so a failed write leaves no partial PNG.
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb expects; the string
    // arrives through context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, static_cast<int>(width), static_cast<int>(height), 3, pixels.data(),
                               static_cast<int>(width) * 3) == 0)
        return false;
    return writeFileAtomically(pngPath, png);
}
