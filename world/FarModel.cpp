#include "world/FarModel.h"

#include <limits>

namespace {
float distanceIntoFog(const Fog& fog, float share) {
    if (!fog.enabled) return std::numeric_limits<float>::infinity();
    return fog.start + share * (fog.end - fog.start);
}
}  // namespace

float midModelDistance(const Fog& fog) { return distanceIntoFog(fog, midModelFogShare); }

float farModelDistance(const Fog& fog) { return distanceIntoFog(fog, farModelFogShare); }

bool drawsFarModel(const glm::vec3& camera, const glm::vec3& center, float farDistance) {
    const glm::vec3 d = center - camera;
    // Squared, as the culling compares: no square root per object and frame.
    return d.x * d.x + d.y * d.y + d.z * d.z > farDistance * farDistance;
}
