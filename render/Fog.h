#pragma once
// The distance fog as the scene, terrain and sky programs take it.
#include <glm/vec3.hpp>

struct Fog {
    bool enabled = true;
    // Distances from the camera (world units) where the fog begins and where it is total.
    float start = 1.0f;
    float end = 24.0f;
    glm::vec3 color{0.05f, 0.05f, 0.1f};
};
