#pragma once
// The six planes of a view frustum (left, right, bottom, top, near, far), and the sphere and box tests.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cmath>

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
    // The same for a box: its centre and its three half-edges as the columns of `halfAxes` (any
    // orientation). False when the box lies wholly outside one plane.
    bool boxVisible(const glm::vec3& center, const glm::mat3& halfAxes) const {
        for (const glm::vec4& p : planes) {
            const float reach = std::abs(p.x * halfAxes[0].x + p.y * halfAxes[0].y + p.z * halfAxes[0].z) +
                                std::abs(p.x * halfAxes[1].x + p.y * halfAxes[1].y + p.z * halfAxes[1].z) +
                                std::abs(p.x * halfAxes[2].x + p.y * halfAxes[2].y + p.z * halfAxes[2].z);
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -reach) return false;
        }
        return true;
    }

    // (a, b, c, d) with unit (a, b, c); all zero until the first extraction (everything passes).
    std::array<glm::vec4, 6> planes{};
};
