/*
 * Computes each pixel's colour from its position alone, so the same size gives the same bytes.
 * brickPixels turns pixels into u, v; brickColor picks mortar or brick there and tints it with
 * several frequencies of hashed noise; toByte makes the result a byte.
 */
#include "render/BrickPattern.h"

#include <algorithm>
#include <cmath>

float latticeNoise(std::int32_t n) {
    // 32-bit wrap-around arithmetic, done unsigned so overflow is defined.
    const std::uint32_t un = static_cast<std::uint32_t>(n);
    const std::uint32_t m = un ^ (un << 13);
    // The mask keeps 31 bits, which the next line maps from 0..2^31 - 1 onto 1 down to -1: n = 0
    // gives k = 1376312589 and about -0.28.
    const std::uint32_t k = (m * (m * m * 15731u + 789221u) - 771171059u) & 0x7fffffffu;
    return 1.0f - static_cast<float>(k) * (1.0f / 1073741824.0f);
}

namespace {

struct Rgb {
    float r, g, b;
};

// There is no blending between lattice points: frequency 64 gives flat blocks 1/64 wide.
float noiseAt(float frequency, float u, float v) {
    const std::int32_t x = static_cast<std::int32_t>(frequency * u);
    const std::int32_t y = static_cast<std::int32_t>(frequency * v);
    return latticeNoise(static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + 57u * static_cast<std::uint32_t>(y)));
}

Rgb mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::uint8_t toByte(float c) {
    const float scaled = std::clamp(std::clamp(c, 0.0f, 1.0f) * 255.0f, 0.0f, 255.0f);
    // The cast drops the fraction: 0.5 becomes 127.
    return static_cast<std::uint8_t>(scaled);
}

Rgb brickColor(float u, float v) {
    // Rows are 0.1 high and bricks 0.3 wide, odd rows shifted by half a brick. At u = 0.16, v =
    // 0.05 gives x = 0.53, brick; v = 0.15 gives x = 0.03, mortar.
    const float r = v / 0.1f;
    const int parity = static_cast<int>(r) % 2;
    const float x = std::fmod(static_cast<float>(parity) * 0.15f + u, 0.3f) / 0.3f;
    const float y = std::fmod(r, 1.0f);
    const bool mortar = y < 0.19999999f || y > 0.8f || x < 0.06666666f || x > 0.93333334f;
    if (mortar) {
        const float g =
            0.15f * (0.5f * noiseAt(64, u, v) + 0.25f * noiseAt(128, u, v) + 0.125f * noiseAt(256, u, v)) + 0.7f;
        return {g, g, g};
    }
    const float coarse = 0.5f * noiseAt(16, u, v) + 0.25f * noiseAt(32, u, v) + 0.125f * noiseAt(64, u, v) +
                         0.0625f * noiseAt(128, u, v);
    const float fine = 0.5f * noiseAt(64, u, v) + 0.25f * noiseAt(128, u, v);
    // The weighted noise can reach 1.0875 either way, so h could leave 0..1 without the clamp.
    const float h = std::clamp(0.5f * (coarse + 0.2f * fine) + 0.5f, 0.0f, 1.0f);
    const Rgb dark{0.5f, 0.2f, 0.15f}, mid{0.7f, 0.3f, 0.2f}, light{0.8f, 0.4f, 0.3f};
    // Neighbouring bands meet at mid and light, so the colour has no jump at 0.3 or 0.7.
    Rgb c = h < 0.3f ? mix(dark, mid, h / 0.3f) : h < 0.7f ? mix(mid, light, (h - 0.3f) / 0.4f) : light;
    const float d = 0.1f * noiseAt(32, u, v);
    c.r += 0.5f * d;
    c.g += 0.3f * d;
    c.b += 0.2f * d;
    return c;
}

}  // namespace

std::vector<std::uint8_t> brickPixels(int width, int height) {
    // Must precede the size_t casts, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(width);
            const float v = static_cast<float>(i) / static_cast<float>(height);
            const Rgb c = brickColor(u, v);
            const size_t at = (static_cast<size_t>(i) * static_cast<size_t>(width) + static_cast<size_t>(j)) * 3;
            pixels[at] = toByte(c.r);
            pixels[at + 1] = toByte(c.g);
            pixels[at + 2] = toByte(c.b);
        }
    }
    return pixels;
}
