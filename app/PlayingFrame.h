#pragma once
// The playing state: an update that runs the game's rules for one frame (no GL), then a draw
// that turns what the update left in app.frame into pixels.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

struct AppContext;

// Physics steps, held keys and footsteps, the camera, the lights, the Gloamer, the death and
// survival rules, the jumpscares, the target, the culling and the counts (dt in seconds).
void updatePlaying(AppContext& app, float dt);

// Sky, world, grid and outline composite, HUD: everything from app.frame as the update left it.
void drawPlaying(const AppContext& app);

// The Gloamer caught the player: Ended, controls locked, the death picture fading in, and (when
// a player exists, with its current yaw and pitch) the camera turn towards `lookAt`.
void enterDeath(AppContext& app, const glm::vec3& lookAt, const std::optional<glm::vec2>& playerYawPitch);

// Every objective done: Ended with the survival picture fading in.
void enterSurvival(AppContext& app);
