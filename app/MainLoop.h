#pragma once
struct AppContext;

// Runs frames until the window is asked to close, or one frame in a headless run.
void runMainLoop(AppContext& app);

// One frame of each game state (dt in seconds).
void loadingFrame(AppContext& app, float dt);
void startScreenFrame(AppContext& app, float dt);
void playingFrame(AppContext& app, float dt);
void endedFrame(AppContext& app, float dt);

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

// The Gloamer caught the player: Ended, controls locked, the death picture fading in, and (when
// a player exists, with its current yaw and pitch) the camera turn towards `lookAt`.
void enterDeath(AppContext& app, const glm::vec3& lookAt, const std::optional<glm::vec2>& playerYawPitch);

// Every objective done: Ended with the survival picture fading in.
void enterSurvival(AppContext& app);
