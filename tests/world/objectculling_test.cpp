/*
 * Runs cullObjects on three trees set along the axis of a camera at the origin and compares each
 * visible flag and the returned counts with a table of switch settings. The list is carried from
 * case to case, so a flag cleared by one case has to be set again by the next.
 */
#include "world/ObjectCulling.h"

#include "render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// The camera looks down -z, so a negative distance puts the tree behind it.
SceneObject treeAt(float distanceAhead) {
    return SceneObject(glm::vec3(0.0f), 0.5f, glm::translate(glm::mat4(1.0f), {0, 0, -distanceAhead}),
                       ObjectKind::Tree);
}

TEST(ObjectCulling, SwitchesDecideWhichTestRunsAndTheCountsFollow) {
    Frustum frustum;
    frustum.extractPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f));
    // In view and near, in view beyond the fog's reach (24 + 5), behind the camera.
    std::vector<SceneObject> objects = {treeAt(10.0f), treeAt(40.0f), treeAt(-5.0f)};
    Fog fog;
    fog.end = 24.0f;

    struct Case {
        const char* name;
        bool frustumCulling;
        bool fogOn;
        std::vector<bool> visible;
    };
    // The last row keeps the fog on: with frustumCulling false the tree at 40 must stay visible
    // too.
    const Case cases[] = {
        {"frustum and fog", true, true, {true, false, false}},
        {"frustum only", true, false, {true, true, false}},
        {"culling off", false, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fog.enabled = c.fogOn;
        const ObjectCounts counts = cullObjects(objects, frustum, glm::vec3(0.0f), c.frustumCulling, fog);
        EXPECT_EQ(counts.totalObjectCount, 3);
        int expectedVisible = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(objects[i].visible, c.visible[i]) << i;
            expectedVisible += c.visible[i] ? 1 : 0;
        }
        EXPECT_EQ(counts.visibleObjectCount, expectedVisible);
    }
}

}  // namespace
