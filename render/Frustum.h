#pragma once
// The six planes of a view frustum (left, right, bottom, top, near, far) and the sphere test.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

class Frustum {
public:
    // Recomputes the planes from a column-major view-projection (clip depth -w..w).
    void extractPlanes(const glm::mat4& viewProj);
    // False when the sphere lies wholly outside one plane; touching or straddling counts as visible.
    // Inline: it runs for every scene object every frame.
    bool sphereVisible(const glm::vec3& center, float radius) const {
        for (const glm::vec4& p : planes) {
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius) return false;
        }
        return true;
    }

    // (a, b, c, d) with unit (a, b, c); all zero until the first extraction (everything passes).
    std::array<glm::vec4, 6> planes{};
};
