/*
 * Turns shares of the fog's depth into switch-over distances, then compares squared distances
 * against them.
 */
#include "world/FarModel.h"

#include <limits>

float distanceIntoFog(const Fog& fog, float share) {
    if (!fog.enabled) return std::numeric_limits<float>::infinity();
    // Linear and not clamped: fog from 10 to 30 with share 0.5 gives 20.
    return fog.start + share * (fog.end - fog.start);
}

bool fartherThan(const glm::vec3& a, const glm::vec3& b, float distance) {
    const glm::vec3 d = b - a;
    // Infinity squared stays infinite, so without fog no finite point counts as farther; exactly
    // at the distance is not farther either.
    return d.x * d.x + d.y * d.y + d.z * d.z > distance * distance;
}

float midModelDistance(const Fog& fog, const DetailShares& shares) { return distanceIntoFog(fog, shares.mid); }

float farModelDistance(const Fog& fog, const DetailShares& shares) { return distanceIntoFog(fog, shares.far); }

float gloamerFarDistance(const Fog& fog, const DetailShares& shares) { return distanceIntoFog(fog, shares.gloamer); }

bool drawsFarModel(const glm::vec3& camera, const glm::vec3& center, float farDistance) {
    return fartherThan(camera, center, farDistance);
}
