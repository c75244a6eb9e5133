/*
 * Takes central differences over an 8-bit, one-byte-per-texel height image, reading the neighbours
 * through a lookup that wraps at the edges.
 */
#include "world/HeightSlopes.h"

#include <cstddef>

std::vector<float> heightSlopes(const unsigned char* pixels, int width, int height) {
    std::vector<float> slopes;
    if (!pixels || width <= 0 || height <= 0) return slopes;
    slopes.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2);
    auto at = [&](int x, int y) {
        // Adding the width first keeps the remainder from going negative: with width 256, x = -1
        // becomes 255 and x = 256 becomes 0.
        x = (x + width) % width;
        y = (y + height) % height;
        return static_cast<float>(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                         static_cast<std::size_t>(x)]) /
               255.0f;
    };
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            slopes[i++] = at(x + 1, y) - at(x - 1, y);
            slopes[i++] = at(x, y + 1) - at(x, y - 1);
        }
    }
    return slopes;
}
