#pragma once
// What a frame is seen from: the active camera's matrices and position, taken once per frame by
// the update and read by the draw.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class OrbitCamera;
class PlayerCamera;

struct FrameView {
    glm::mat4 viewProjection{1.0f};
    // The sky's matrices: the player's view and projection; identities with the orbit camera,
    // which draws no sky.
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    // Unit view direction of the player (targets are picked along it).
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
};

// The player's eye as it stands after its last update.
FrameView playerView(const PlayerCamera& player);
// The orbit camera's eye; `direction` is kept from `previous` (nothing is picked from it).
FrameView orbitView(const OrbitCamera& orbit, const FrameView& previous);
