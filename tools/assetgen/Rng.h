#pragma once
// A small fixed-seed random source (SplitMix64) so every run of the generator writes the same bytes,
// whatever the standard library's distributions do.
#include <cstdint>

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // In [0, 1).
    float uniform();
    // In [a, b).
    float uniform(float a, float b);
    // In [0, n).
    int below(int n);

private:
    std::uint64_t state_;
};
