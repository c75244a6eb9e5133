#pragma once
// The night scene's lights and their per-frame rules (no GL here).
#include "render/Light.h"

#include <glm/vec3.hpp>

// Constant ambient colour sent as "globalAmbientLight".
inline const glm::vec3 globalAmbient{0.05f, 0.05f, 0.08f};

// The scene's four lights and what drives them from frame to frame.
struct SceneLights {
    Light dirL;         // moonlight
    Light pointL;       // the player's lantern
    Light pickupL;      // the short flash where something was picked up
    Light streetLampL;  // dark until the power is on; follows the nearer of the two lamps

    // The pickup flash: where the last object was used and how long it still glows (seconds).
    glm::vec3 pickupPosition{0.0f};
    float pickupTimer = 0.0f;
    // How strong the pickup flash glows: 1 as made, less for players who asked for reduced flashing.
    float pickupFlashStrength = 1.0f;
    // The feet of the two street lamps, as scene generation placed them.
    glm::vec3 lampPositionA{0.0f};
    glm::vec3 lampPositionB{0.0f};

    // Moonlight and lantern at their start values, pickup flash and street lamp off.
    SceneLights();
};

Light makeMoonLight();
Light makeLanternLight();
// The street lamp record as scene generation sets it: colour, attenuation, switched off.
Light makeStreetLampLight();

// How long the pickup flash glows after a click, in seconds.
inline constexpr float pickupFlashSeconds = 0.5f;
// Starts the flash at `position` (the used object's centre).
void startPickupFlash(SceneLights& lights, const glm::vec3& position);
// Counts the pickup timer down by dt, stopping at exactly 0.
void countDownPickupTimer(float& timer, float dt);
// Position of the nearer lamp + (0, 4, 0); a tie takes the second lamp.
glm::vec3 nearerStreetLampPosition(const glm::vec3& camera, const glm::vec3& lampA, const glm::vec3& lampB);
// The pickup flash record for the given position and remaining time.
Light pickupFlash(const glm::vec3& position, float timer);
// The pickup record while the end screen shows: off, colour (1.2, 0.96, 0.24).
Light endScreenPickupLight(const glm::vec3& position);

// The playing frame's light updates, in order: pickup timer, street lamp position, lantern, flash.
void updateSceneLights(SceneLights& lights, float dt, bool physicsCamera, const glm::vec3& cameraPosition);
