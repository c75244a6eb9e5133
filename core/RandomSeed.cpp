#include "core/RandomSeed.h"

#include <random>

namespace {
std::optional<std::uint32_t> fixedSeed;

// FNV-1a over the stream name, mixed with the run seed, so streams differ but stay repeatable.
std::uint32_t mix(std::uint32_t seed, std::string_view stream) {
    std::uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : stream) {
        h ^= c;
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
}
}  // namespace

std::uint32_t randomSeed(std::string_view stream) {
    if (fixedSeed) return mix(*fixedSeed, stream);
    std::random_device rd;
    return rd();
}

void setRunSeed(std::optional<std::uint32_t> seed) { fixedSeed = seed; }
std::optional<std::uint32_t> runSeed() { return fixedSeed; }
