#include "game/TargetPicking.h"

#include "world/ObjectCulling.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {
// Distance along the ray to where it meets the object's core, or a negative value for a miss.
float hitDistance(const glm::vec3& origin, const glm::vec3& direction, const SceneObject& object) {
    float r = kPickRadiusFactor * object.boundingRadius;
    glm::vec3 m = origin - object.worldCenter;
    float b = glm::dot(m, direction);
    float q = glm::dot(m, m) - r * r;
    // Outside the sphere, and the sphere lies behind the camera.
    if (b > 0.0f && q > 0.0f) return -1.0f;
    float disc = b * b - q;
    if (disc < 0.0f) return -1.0f;
    float t = -b - std::sqrt(disc);
    // Inside the sphere: the ray leaves it at the far intersection.
    if (t < 0.0f) t = std::sqrt(disc) - b;
    return t;
}
}  // namespace

std::int32_t pickTarget(const glm::vec3& origin, const glm::vec3& direction, const std::vector<SceneObject>& objects,
                        float maxDistance) {
    return pickTarget(origin, direction, objects, visibleObjectIndices(objects), maxDistance);
}

std::int32_t pickTarget(const glm::vec3& origin, const glm::vec3& direction, const std::vector<SceneObject>& objects,
                        const std::vector<std::uint32_t>& candidates, float maxDistance) {
    std::int32_t target = -1;
    float best = maxDistance;
    for (std::uint32_t i : candidates) {
        const SceneObject& object = objects[i];
        if (!object.visible) continue;
        const float t = hitDistance(origin, direction, object);
        if (t > 0.0f && t < best) {
            best = t;
            target = static_cast<std::int32_t>(i);
        }
    }
    return target;
}
