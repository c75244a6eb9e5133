#pragma once
// The scene's random numbers: one 32-bit Mersenne Twister and four fixed ways of turning its
// outputs into values, so that one seed always gives one layout on every platform.
#include <cstdint>
#include <random>

class SceneRandom {
public:
    explicit SceneRandom(std::uint32_t seed) : engine_(seed) {}

    // (output >> 8) * 2^-24, in [0, 1).
    float uniform();
    // a + (b - a) * uniform(), in [a, b).
    float uniform(float a, float b);
    // uniform() * 2 pi, radians.
    float angle();
    // Index 0, 1 or 2 with weights 5 : 1 : 1, from a 53-bit double made of two outputs.
    int weightedTree();
    // 0..5 without bias: the high half of output * 6, redrawn while the low half is below 4.
    int uniformSix();

    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};
