/*
 * Makes plain and tiling noise by summing octaves of stb_perlin gradient noise, and cell noise
 * from hashed points. The layered functions divide by the summed amplitudes, so the range does not
 * grow with the octave count. Their seed only shifts z, and each octave moves on to the next
 * seed's slice.
 */
#include "Noise.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace {
// Different seeds read different slices of the noise volume.
float seedOffset(int seed) { return static_cast<float>(seed) * 17.31f; }

unsigned hash2(int x, int y, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
}  // namespace

float noise3(float x, float y, float z, int seed) { return stb_perlin_noise3(x, y, z + seedOffset(seed), 0, 0, 0); }

float fbm3(float x, float y, float z, int octaves, float gain, int seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f, f = 1.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * stb_perlin_noise3(x * f, y * f, z * f + seedOffset(seed + o), 0, 0, 0);
        norm += amp;
        amp *= gain;
        f *= 2.0f;
    }
    return sum / norm;
}

float tileFbm(float u, float v, int period, int octaves, float gain, int seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    int p = period;
    // Doubling stops at 256, the largest period stb_perlin wraps at: period 64 with 5 octaves sums
    // only 64, 128 and 256. At least one layer must run, or norm stays zero.
    for (int o = 0; o < octaves && p <= 256; ++o) {
        sum += amp * stb_perlin_noise3(u * p, v * p, seedOffset(seed + o), p, p, 0);
        norm += amp;
        amp *= gain;
        p *= 2;
    }
    return sum / norm;
}

float tileRidge(float u, float v, int period, int octaves, int seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    int p = period;
    for (int o = 0; o < octaves && p <= 256; ++o) {
        // Creases peak at 1 where the noise crosses zero; squaring narrows them, as 0.5 drops to
        // 0.25.
        float n = 1.0f - std::fabs(stb_perlin_noise3(u * p, v * p, seedOffset(seed + o), p, p, 0));
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        p *= 2;
    }
    return sum / norm;
}

float tileCells(float u, float v, int period, unsigned seed, float* second, int* cellId) {
    float x = u * period, y = v * period;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float best = 1e9f, next = 1e9f;
    int bestId = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int gx = cx + dx, gy = cy + dy;
            // Adding the period before the second modulo handles negatives: with period 8, cell -1
            // becomes 7. The hash takes the wrapped cell but the point keeps gx and gy, so
            // opposite edges of the tile see the same points.
            int wx = ((gx % period) + period) % period, wy = ((gy % period) + period) % period;
            unsigned h = hash2(wx, wy, seed);
            float px = gx + (h & 0xFFFF) / 65535.0f * 0.8f + 0.1f;
            float py = gy + (h >> 16) / 65535.0f * 0.8f + 0.1f;
            float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < best) {
                next = best;
                best = d;
                bestId = static_cast<int>(h & 0x7FFFFFFF);
            } else if (d < next) {
                next = d;
            }
        }
    }
    if (second) *second = std::min(next, 1.5f);
    if (cellId) *cellId = bestId;
    return std::min(best, 1.5f);
}
