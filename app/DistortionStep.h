#pragma once
// The HUD pass's last step in the running game: the Gloamer's nearness swells the drone and
// draws the distortion overlay (nothing while the distortion is switched off, key I).
#include <glm/vec3.hpp>

#include <functional>

class HudRenderer;

// The step for one HUD frame seen from playerPosition; hud must outlive the call.
std::function<void()> gameDistortionStep(HudRenderer& hud, const glm::vec3& playerPosition);
