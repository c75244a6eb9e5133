/*
 * Checks how a scene object's world bounds follow its matrices and how those bounds decide
 * visibility. The placement and later transforms move the world centre, scale the radius and carry
 * the box along, while the base matrix leaves centre and radius as they were. Visibility is then
 * asked in two steps: the sphere sets the visible flag, with or without a fog range, and the box
 * gives a stricter answer for drawing. The objects here have no GPU mesh, as the bounds need only
 * numbers or a Geometry.
 */
#include "world/SceneObject.h"

#include "render/Frustum.h"
#include "render/Geometry.h"
#include "support/TestSupport.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

glm::mat4 translate(const glm::vec3& t) { return glm::translate(glm::mat4(1.0f), t); }
glm::mat4 scale(const glm::vec3& s) { return glm::scale(glm::mat4(1.0f), s); }

// Compares by the length of the difference, so one tolerance covers all three axes.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << a.x << "," << a.y << "," << a.z;
}

TEST(SceneObject, WorldBoundsFollowPlacementAndTransforms) {
    const glm::vec3 localCenter{0, 1, 0};
    struct Case {
        const char* name;
        glm::mat4 model;
        glm::mat4 transform;
        glm::vec3 center;
        float radius;
    };
    // In the first row the local centre (0, 1, 0) is scaled to (0, 0.8, 0) and then moved to (5,
    // 0.8, 2), and the radius becomes 2 x 0.8 = 1.6. In the fourth the transform acts after the
    // placement, so it doubles the position as well: (4, 1, 0) becomes (8, 2, 0).
    const Case cases[] = {
        {"uniform scale 0.8", translate({5, 0, 2}) * scale(glm::vec3(0.8f)), glm::mat4(1.0f), {5, 0.8f, 2}, 1.6f},
        {"non-uniform scale takes the largest axis", scale({1, 3, 2}), glm::mat4(1.0f), {0, 3, 0}, 6.0f},
        {"pure translation moves only the centre", glm::mat4(1.0f), translate({1, 2, 3}), {1, 3, 3}, 2.0f},
        {"scaling transform scales the radius", translate({4, 0, 0}), scale(glm::vec3(2.0f)), {8, 2, 0}, 4.0f},
        {"rotation keeps the radius", glm::mat4(1.0f), glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1}),
         {-1, 0, 0}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject object(localCenter, 2.0f, c.model, ObjectKind::Rock1);
        object.applyTransform(c.transform);
        expectNear(object.worldCenter, c.center);
        EXPECT_NEAR(object.boundingRadius, c.radius, 1e-5f);
        // The transform multiplies from the left, in world space. The other order would leave the
        // fourth case's centre at x = 4 instead of 8.
        EXPECT_EQ(object.modelMatrix, c.transform * c.model);
    }
}

// The object sits at (3, 0, 0) with radius 1; a base matrix that scales by 5 must change neither,
// so culling does not depend on it.
TEST(SceneObject, BaseMatrixLeavesTheBoundsAlone) {
    SceneObject object(glm::vec3(0.0f), 1.0f, translate({3, 0, 0}), ObjectKind::Gloamer);
    object.setBaseMatrix(scale(glm::vec3(5.0f)));
    EXPECT_EQ(object.baseMatrix, scale(glm::vec3(5.0f)));
    expectNear(object.worldCenter, {3, 0, 0});
    EXPECT_EQ(object.boundingRadius, 1.0f);
}

TEST(SceneObject, FogLimitsVisibilityToFogEndPlusFive) {
    Frustum frustum;
    // Before the first extraction every object passes.
    SceneObject far(glm::vec3(0.0f), 0.5f, translate({0, 0, -500}), ObjectKind::Tree);
    EXPECT_TRUE(far.updateVisibility(frustum));
    frustum.extractPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f));

    struct Case {
        float distance;
        bool withFog;
        bool visible;
    };
    // The fog limit is 24 + 5 = 29, measured to the centre: exactly 29 passes, and 29.01 fails
    // although a sphere of radius 0.5 still reaches back inside. The same distance passes without
    // fog, as the far plane is at 100. The last object is behind the camera.
    const Case cases[] = {{29.0f, true, true}, {29.01f, true, false}, {29.01f, false, true},
                          {90.0f, false, true}, {-5.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SceneObject object(glm::vec3(0.0f), 0.5f, translate({0, 0, -c.distance}), ObjectKind::Tree);
        const bool visible =
            c.withFog ? object.updateVisibilityInRange(frustum, glm::vec3(0.0f), 24.0f) : object.updateVisibility(frustum);
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(object.visible, c.visible);
    }
}

// A frustum looking down -z (60 degrees, square): at z = -10 it reaches x = 5.77 on the right.
// Every object below has a sphere reaching into it; the box decides whether it is worth drawing.
TEST(SceneObject, BoxCullsWhatTheSphereLetsThrough) {
    Frustum frustum;
    frustum.extractPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f));
    // The three low bits of i choose low or high for x, y and z, so 0 to 7 give all eight corners.
    auto boxGeometry = [](const glm::vec3& lo, const glm::vec3& hi) {
        Geometry g;
        for (int i = 0; i < 8; ++i)
            g.positions.emplace_back(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        return g;
    };
    // A quarter turn about y lays the plank's long side along z. At x = 9 it then runs from z =
    // -14 to -6, where the view reaches at most about 8.1, so it stays outside.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    struct Case {
        const char* name;
        glm::vec3 lo, hi;
        glm::mat4 model;
        glm::mat4 transform;
        bool visible;
    };
    // The pole at 8 starts at x = 7.5, beyond the edge, and the one at 6 starts at 5.5, inside it.
    // The unturned plank at 9 reaches back to x = 5. The last two rows end at 20 - 14 = 6 and 6 +
    // 2 = 8, so they repeat the first two answers only if the box follows applyTransform.
    const Case cases[] = {
        {"a pole beside the view", {-0.5f, 0, -0.5f}, {0.5f, 10, 0.5f}, translate({8, 0, -10}), glm::mat4(1.0f), false},
        {"a pole across the edge", {-0.5f, 0, -0.5f}, {0.5f, 10, 0.5f}, translate({6, 0, -10}), glm::mat4(1.0f), true},
        {"a plank reaching in", {-4, -0.1f, -0.1f}, {4, 0.1f, 0.1f}, translate({9, 0, -10}), glm::mat4(1.0f), true},
        {"the plank turned along the edge", {-4, -0.1f, -0.1f}, {4, 0.1f, 0.1f}, translate({9, 0, -10}) * turn,
         glm::mat4(1.0f), false},
        {"a pole moved into view", {-0.5f, 0, -0.5f}, {0.5f, 10, 0.5f}, translate({20, 0, -10}), translate({-14, 0, 0}),
         true},
        {"a pole moved out of view", {-0.5f, 0, -0.5f}, {0.5f, 10, 0.5f}, translate({6, 0, -10}), translate({2, 0, 0}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Geometry g = boxGeometry(c.lo, c.hi);
        SceneObject object(nullptr, g, c.model, nullptr, ObjectKind::Tree);
        object.applyTransform(c.transform);
        // Visible (and so a target) by its sphere; the box only spares the draw.
        EXPECT_TRUE(object.updateVisibility(frustum));
        EXPECT_EQ(object.boxInView(frustum), c.visible);
    }

    // Without a box, or once drawn with a base matrix, the sphere alone decides.
    SceneObject sphereOnly(glm::vec3(0, 5, 0), 5.05f, translate({8, 0, -10}), ObjectKind::Tree);
    EXPECT_TRUE(sphereOnly.boxInView(frustum));
    Geometry pole = boxGeometry({-0.5f, 0, -0.5f}, {0.5f, 10, 0.5f});
    SceneObject turned(nullptr, pole, translate({8, 0, -10}), nullptr, ObjectKind::Gloamer);
    // Asked before and after setBaseMatrix on the same object, so the changed answer can come only
    // from the base matrix.
    EXPECT_FALSE(turned.boxInView(frustum));
    turned.setBaseMatrix(turn);
    EXPECT_TRUE(turned.boxInView(frustum));
}

// Fixes the number behind each listed kind, so a kind inserted in the middle of the enum shows up
// here. Values just outside the range, 16 and -1, must give the fallback name and a radius of 1
// rather than read past a table.
TEST(ObjectKind, NamesAndRadii) {
    struct Case {
        int value;
        const char* name;
        float radius;
    };
    const Case cases[] = {{0, "Tree", 1.5f},          {1, "Bush 1", 1.0f},          {8, "Pebbles", 0.3f},
                          {9, "House", 8.0f},         {10, "Power Plant", 4.0f},    {11, "Gloamer", 1.5f},
                          {14, "Street Lamp 2", 1.0f}, {15, "Brick Wall", 1.0f},    {16, "Unknown", 1.0f},
                          {-1, "Unknown", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(objectKindName(static_cast<ObjectKind>(c.value)), c.name);
        EXPECT_EQ(objectKindRadius(static_cast<ObjectKind>(c.value)), c.radius);
    }
}

}  // namespace
