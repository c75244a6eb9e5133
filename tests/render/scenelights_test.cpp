/*
 * Steps the scene's lights through time without any GL and reads the state left in SceneLights.
 * Each updateSceneLights call takes elapsed seconds, the physics camera switch and the player's
 * position. The flash timer carries over between calls, so the steps of that test depend on their
 * order.
 */
#include "render/SceneLights.h"

#include <gtest/gtest.h>

namespace {

const glm::vec3 kFlash{1.2f, 0.96f, 0.24f};

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(SceneLights, PickupFlashFadesOutAndStopsAtZero) {
    SceneLights lights;
    const glm::vec3 where{3, 1, 2};
    startPickupFlash(lights, where);
    // Right after the pickup.
    updateSceneLights(lights, 0.0f, true, {});
    EXPECT_TRUE(lights.pickupL.enabled);
    expectNear(lights.pickupL.color, 1.2f * kFlash);
    EXPECT_EQ(lights.pickupL.position, where);
    // Half the time gone halves the factor from 1.2 to 0.6. The next 0.3 seconds overrun the
    // remaining 0.25, and the timer must stop at 0 rather than go negative.
    updateSceneLights(lights, 0.25f, true, {});
    expectNear(lights.pickupL.color, 0.6f * kFlash);
    updateSceneLights(lights, 0.3f, true, {});
    EXPECT_FALSE(lights.pickupL.enabled);
    EXPECT_EQ(lights.pickupTimer, 0.0f);
    EXPECT_EQ(lights.pickupL.attenuation, glm::vec3(1.0f, 1.0f, 0.5f));
}

TEST(SceneLights, NearerStreetLampLightsAndTieTakesTheSecond) {
    const glm::vec3 a{-10, 0, 0}, b{10, 0, 0}, up{0, 4, 0};
    EXPECT_EQ(nearerStreetLampPosition({-9, 0, 0}, a, b), a + up);
    EXPECT_EQ(nearerStreetLampPosition({9, 0, 0}, a, b), b + up);
    // Both lamps are equally far from x = 0. The light sits 4 above the lamp's given position.
    EXPECT_EQ(nearerStreetLampPosition({0, 0, 5}, a, b), b + up);

    SceneLights lights;
    lights.lampPositionA = a;
    lights.lampPositionB = b;
    updateSceneLights(lights, 0.016f, true, {-9, 0, 0});
    EXPECT_EQ(lights.streetLampL.position, a + up);
    // Dark until the power is on.
    EXPECT_FALSE(lights.streetLampL.enabled);
    EXPECT_EQ(lights.streetLampL.color, glm::vec3(3.5f, 3.2f, 2.5f));
    EXPECT_EQ(lights.streetLampL.attenuation, glm::vec3(1.0f, 0.25f, 0.15f));
}

TEST(SceneLights, LanternFollowsThePlayerOnlyWithThePhysicsCamera) {
    SceneLights lights;
    updateSceneLights(lights, 0.016f, true, {1, 2, 3});
    EXPECT_TRUE(lights.pointL.enabled);
    EXPECT_EQ(lights.pointL.position, glm::vec3(1, 2, 3));
    updateSceneLights(lights, 0.016f, false, {7, 7, 7});
    EXPECT_FALSE(lights.pointL.enabled);
    // Switched off, the lantern keeps its last position instead of following.
    EXPECT_EQ(lights.pointL.position, glm::vec3(1, 2, 3));
}

}  // namespace
