#include "game/TargetPicking.h"

#include <glm/geometric.hpp>

#include <cmath>

std::int32_t pickTarget(const glm::vec3& origin, const glm::vec3& direction, const std::vector<SceneObject>& objects,
                        float maxDistance) {
    std::int32_t target = -1;
    float best = maxDistance;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const SceneObject& object = objects[i];
        if (!object.visible) continue;
        float r = kPickRadiusFactor * object.boundingRadius;
        glm::vec3 m = origin - object.worldCenter;
        float b = glm::dot(m, direction);
        float q = glm::dot(m, m) - r * r;
        // Outside the sphere, and the sphere lies behind the camera.
        if (b > 0.0f && q > 0.0f) continue;
        float disc = b * b - q;
        if (disc < 0.0f) continue;
        float t = -b - std::sqrt(disc);
        // Inside the sphere: the ray leaves it at the far intersection.
        if (t < 0.0f) t = std::sqrt(disc) - b;
        if (t > 0.0f && t < best) {
            best = t;
            target = static_cast<std::int32_t>(i);
        }
    }
    return target;
}
