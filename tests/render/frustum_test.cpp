/*
 * Checks plane extraction from orthographic and perspective projections, and the sphere test built
 * on it. With no view matrix involved, the planes are in camera space, looking down -z.
 */
#include "render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

TEST(Frustum, SphereAgainstThePlanes) {
    Frustum ortho;
    // Camera at the origin looking down -z; the left plane is x = -10.
    ortho.extractPlanes(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.1f, 100.0f));
    Frustum persp;
    persp.extractPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f));

    struct Case {
        const char* name;
        const Frustum& frustum;
        glm::vec3 center;
        float radius;
        bool visible;
    };
    // A sphere is hidden only when its centre lies further outside some plane than its radius. At
    // x = -10.5 the distance to the left plane is -0.5, so radius 0.4 is hidden while 0.5 just
    // touches and counts as visible.
    const Case cases[] = {
        {"0.5 outside the left plane, radius 1", ortho, {-10.5f, 0, -50}, 1.0f, true},
        {"0.5 outside the left plane, radius 0.4", ortho, {-10.5f, 0, -50}, 0.4f, false},
        {"touching the left plane", ortho, {-10.5f, 0, -50}, 0.5f, true},
        {"inside", persp, {0, 0, -10}, 0.1f, true},
        {"behind the camera", persp, {0, 0, 5}, 1.0f, false},
        {"beyond the far plane", persp, {0, 0, -102}, 1.0f, false},
        {"straddling the far plane", persp, {0, 0, -100.5f}, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.frustum.sphereVisible(c.center, c.radius), c.visible);
    }
}

TEST(Frustum, PlanesAreNormalisedAndInOrder) {
    Frustum f;
    f.extractPlanes(glm::ortho(-10.0f, 10.0f, -5.0f, 5.0f, 1.0f, 50.0f));
    // Left, right, bottom, top, near, far, with normals pointing inwards. The near plane (0, 0,
    // -1, -1) is zero at z = -1 and positive further ahead.
    const glm::vec4 expected[6] = {{1, 0, 0, 10}, {-1, 0, 0, 10}, {0, 1, 0, 5},
                                   {0, -1, 0, 5}, {0, 0, -1, -1}, {0, 0, 1, 50}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(f.planes[i][k], expected[i][k], 1e-4f);
    }
}

// With planes left at zero each distance is 0, which is never below -radius, so culling is off
// until planes are extracted.
TEST(Frustum, ZeroPlanesPassEverything) {
    const Frustum f;
    EXPECT_TRUE(f.sphereVisible({1e6f, -1e6f, 3}, 0.0f));
}

}  // namespace
