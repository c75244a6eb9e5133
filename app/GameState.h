#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

// Where the game is: loading picture, start screen, playing, end picture.
enum class GameState : std::int32_t { Loading = 0, StartScreen = 1, Playing = 2, Ended = 3 };

// Read by the input callbacks, the jumpscares and the main loop.
extern GameState gameState;

// Loop state that other subsystems set: the pickup flash (set on a successful click, counted
// down by the playing frame) and the two street-lamp positions (set by scene generation).
extern float pickupLightTimer;
extern glm::vec3 pickupLightPosition;
extern glm::vec3 lampPositionA;
extern glm::vec3 lampPositionB;

// Scene objects counted and found visible in the last playing frame (read by the HUD's debug panel).
extern std::int32_t totalObjectCount;
extern std::int32_t visibleObjectCount;
