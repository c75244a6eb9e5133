#pragma once
#include <cstdint>

// Where the game is: loading picture, start screen, playing, end picture.
enum class GameState : std::int32_t { Loading = 0, StartScreen = 1, Playing = 2, Ended = 3 };
