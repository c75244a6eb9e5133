#pragma once
// The three difficulties chosen on the start screen, each with its own Gloamer script.
#include <cstdint>

enum class Difficulty : std::int32_t { Normal = 0, Hard = 1, Extreme = 2 };

// "Normal", "Hard", "Extreme".
const char* difficultyName(Difficulty d);
// The difficulty's script below the asset root, e.g. "scripts/gloamer_hard.lua".
const char* difficultyScript(Difficulty d);
