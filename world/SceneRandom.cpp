/*
 * Turns raw 32-bit engine outputs into floats, angles and indices; how many outputs a call
 * consumes also shapes the layout, since later calls continue from there.
 */
#include "world/SceneRandom.h"

float SceneRandom::uniform() {
    // A float holds 24 significant bits exactly, so keeping the top 24 means the result cannot
    // round up to 1.
    return static_cast<float>(next() >> 8) * 0x1p-24f;
}

float SceneRandom::uniform(float a, float b) {
    return a + (b - a) * uniform();
}

float SceneRandom::angle() {
    return uniform() * 6.2831855f;
}

int SceneRandom::weightedTree() {
    const std::uint64_t first = next();
    const std::uint64_t second = next();
    const double value = static_cast<double>((first >> 11) + (second << 21)) * 0x1p-53;
    if (value <= 5.0 / 7.0) return 0;
    if (value <= 6.0 / 7.0) return 1;
    return 2;
}

int SceneRandom::uniformSix() {
    std::uint64_t product = static_cast<std::uint64_t>(next()) * 6u;
    // 2^32 mod 6 = 4: dropping the four lowest products removes the bias.
    while (static_cast<std::uint32_t>(product) < 4u) {
        product = static_cast<std::uint64_t>(next()) * 6u;
    }
    return static_cast<int>(product >> 32);
}
