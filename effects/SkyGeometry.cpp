/*
 * Supplies the sky's cube, the test for fog that hides it, and a view-projection matrix that
 * ignores the camera's position.
 */
#include "effects/SkyGeometry.h"

#include <glm/mat3x3.hpp>

const std::array<float, 108>& skyCubeVertices() {
    static const std::array<float, 108> vertices = {
        // z = -1
        -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,
        // x = -1
        -1, -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1,
        // x = +1
        1, -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1,
        // z = +1
        -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1, 1,
        // y = +1
        -1, 1, -1, 1, 1, -1, 1, 1, 1, 1, 1, 1, -1, 1, 1, -1, 1, -1,
        // y = -1
        -1, -1, -1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, -1, 1, 1, -1, 1,
    };
    return vertices;
}

bool skyIsAllFog(bool fogEnabled, float fogIntensity) { return fogEnabled && fogIntensity >= 1.0f; }

glm::mat4 skyViewProjection(const glm::mat4& projection, const glm::mat4& view) {
    // The cut to 3 x 3 drops the fourth column, which holds the translation; widening it again
    // fills in zeros and a final 1.
    return projection * glm::mat4(glm::mat3(view));
}
