/*
 * Maps a difficulty to its display name and script path; Normal leaves the switch by break, so a
 * value outside the enum gets the Normal answer too.
 */
#include "game/Difficulty.h"

const char* difficultyName(Difficulty d) {
    switch (d) {
        case Difficulty::Hard: return "Hard";
        case Difficulty::Extreme: return "Extreme";
        case Difficulty::Normal: break;
    }
    return "Normal";
}

const char* difficultyScript(Difficulty d) {
    switch (d) {
        case Difficulty::Hard: return "scripts/gloamer_hard.lua";
        case Difficulty::Extreme: return "scripts/gloamer_extreme.lua";
        case Difficulty::Normal: break;
    }
    return "scripts/gloamer_normal.lua";
}
