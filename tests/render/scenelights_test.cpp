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
    Light lamp = makeStreetLampLight();
    float timer = 0.5f;
    const glm::vec3 where{3, 1, 2};
    // Right after the pickup.
    updateSceneLights(lights, lamp, timer, 0.0f, true, {}, where, {}, {});
    EXPECT_TRUE(lights.pickupL.enabled);
    expectNear(lights.pickupL.color, 1.2f * kFlash);
    EXPECT_EQ(lights.pickupL.position, where);
    updateSceneLights(lights, lamp, timer, 0.25f, true, {}, where, {}, {});
    expectNear(lights.pickupL.color, 0.6f * kFlash);
    updateSceneLights(lights, lamp, timer, 0.3f, true, {}, where, {}, {});
    EXPECT_FALSE(lights.pickupL.enabled);
    EXPECT_EQ(timer, 0.0f);
    EXPECT_EQ(lights.pickupL.attenuation, glm::vec3(1.0f, 1.0f, 0.5f));
}

TEST(SceneLights, NearerStreetLampLightsAndTieTakesTheSecond) {
    const glm::vec3 a{-10, 0, 0}, b{10, 0, 0}, up{0, 4, 0};
    EXPECT_EQ(nearerStreetLampPosition({-9, 0, 0}, a, b), a + up);
    EXPECT_EQ(nearerStreetLampPosition({9, 0, 0}, a, b), b + up);
    EXPECT_EQ(nearerStreetLampPosition({0, 0, 5}, a, b), b + up);

    SceneLights lights;
    Light lamp = makeStreetLampLight();
    float timer = 0.0f;
    updateSceneLights(lights, lamp, timer, 0.016f, true, {-9, 0, 0}, {}, a, b);
    EXPECT_EQ(lamp.position, a + up);
    // Dark until the power is on.
    EXPECT_FALSE(lamp.enabled);
}

TEST(SceneLights, LanternFollowsThePlayerOnlyWithThePhysicsCamera) {
    SceneLights lights;
    Light lamp = makeStreetLampLight();
    float timer = 0.0f;
    updateSceneLights(lights, lamp, timer, 0.016f, true, {1, 2, 3}, {}, {}, {});
    EXPECT_TRUE(lights.pointL.enabled);
    EXPECT_EQ(lights.pointL.position, glm::vec3(1, 2, 3));
    updateSceneLights(lights, lamp, timer, 0.016f, false, {7, 7, 7}, {}, {}, {});
    EXPECT_FALSE(lights.pointL.enabled);
    EXPECT_EQ(lights.pointL.position, glm::vec3(1, 2, 3));
}

}  // namespace
