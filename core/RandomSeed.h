#pragma once
// Every random source of the game takes its seed from here. Normally that is the operating
// system's random source; a fixed run seed (command line) makes each named stream deterministic.
#include <cstdint>
#include <optional>
#include <string_view>

// A seed for the named stream ("scene", "jumpscare", "audio", "distortion", ...).
std::uint32_t randomSeed(std::string_view stream);

// Fixes (or with std::nullopt releases) the run seed that every stream derives from.
void setRunSeed(std::optional<std::uint32_t> seed);
std::optional<std::uint32_t> runSeed();
