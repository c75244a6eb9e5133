#include "app/GameState.h"

GameState gameState = GameState::Loading;
float pickupLightTimer = 0.0f;
glm::vec3 pickupLightPosition{0.0f};
glm::vec3 lampPositionA{0.0f};
glm::vec3 lampPositionB{0.0f};
std::int32_t totalObjectCount = 0;
std::int32_t visibleObjectCount = 0;
