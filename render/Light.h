#pragma once
// One light of the scene program, copied by value.
#include <glm/vec3.hpp>

struct Light {
    bool enabled = false;
    // Colour times intensity; values above 1 are used.
    glm::vec3 color{0.0f};
    // World position; for the directional light, the direction the light travels.
    glm::vec3 position{0.0f};
    // (constant, linear, quadratic) distance attenuation; unused by the directional light.
    glm::vec3 attenuation{1.0f, 0.0f, 0.0f};
};
