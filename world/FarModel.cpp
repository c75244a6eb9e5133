#include "world/FarModel.h"

#include <limits>

float farModelDistance(const Fog& fog) {
    if (!fog.enabled) return std::numeric_limits<float>::infinity();
    return fog.start + farModelFogShare * (fog.end - fog.start);
}

bool drawsFarModel(const glm::vec3& camera, const glm::vec3& center, float farDistance) {
    const glm::vec3 d = center - camera;
    // Squared, as the culling compares: no square root per object and frame.
    return d.x * d.x + d.y * d.y + d.z * d.z > farDistance * farDistance;
}
