#include "physics/CapsuleController.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "TestWorld.h"
#include "physics/WorldColliders.h"

namespace {

// The skin the controller keeps between the capsule and the ground.
constexpr float kSkin = 0.1f;

TEST(CapsuleController, StaysOnAFlatFloorWithTheGroundFlagSet) {
    struct Case {
        const char* name;
        float startY;
        float speed;
    };
    // Dropped from above, started half sunk into the floor, walking and running at the fastest scroll speed.
    const Case cases[] = {{"dropped, walking", 3.0f, 5.0f}, {"sunk in, walking", 0.3f, 5.0f}, {"dropped, fastest", 3.0f, 75.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w({-30.0f, c.startY, 0.0f});
        w.floor(0.0f);
        for (int i = 0; i < 60; ++i) w.step({0, 0, 0});
        // Standing still: the per-step gravity is below the minimum move distance, yet the flag holds.
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(w.step({0, 0, 0}) & CollisionDown) << "standing, step " << i;
            ASSERT_NEAR(w.feet(), kSkin, 1e-4f);
        }
        glm::vec3 v = glm::normalize(glm::vec3(1.0f, 0.0f, 0.3f)) * c.speed;
        glm::vec3 before = w.position();
        const int steps = 40;
        for (int i = 0; i < steps; ++i) {
            ASSERT_EQ(w.step(v), CollisionDown) << "walking, step " << i;
            ASSERT_NEAR(w.feet(), kSkin, 1e-4f);
        }
        EXPECT_NEAR(glm::length(w.position() - before), c.speed * steps * TestWorld::dt, 1e-3f);
    }
}

TEST(CapsuleController, WallStopsThePlayerWhoSlidesAlongItAtAnAngle) {
    TestWorld w({0.0f, 0.7f, 0.0f});
    w.floor(0.0f);
    w.box({5.5f, 3.0f, 0.0f}, {0.5f, 3.0f, 30.0f});  // face at x = 5
    ControllerCollisionFlags f = 0;
    for (int i = 0; i < 120; ++i) f = w.step({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(f & CollisionSides);
    EXPECT_NEAR(w.position().x, 5.0f - 0.4f - kSkin, 1e-3f);

    TestWorld slide({0.0f, 0.7f, 0.0f});
    slide.floor(0.0f);
    slide.box({5.5f, 3.0f, 0.0f}, {0.5f, 3.0f, 30.0f});
    glm::vec3 v = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)) * 5.0f;
    for (int i = 0; i < 120; ++i) slide.step(v);
    EXPECT_NEAR(slide.position().x, 5.0f - 0.4f - kSkin, 1e-3f);
    // The wall takes only the part of the walk that runs into it.
    EXPECT_NEAR(slide.position().z, v.z * 2.0f, 1e-3f);
    EXPECT_NEAR(slide.feet(), kSkin, 1e-4f);
}

TEST(CapsuleController, ClimbsLedgesUpToTheStepOffsetOnly) {
    struct Case {
        float height;
        bool climbed;
    };
    for (Case c : {Case{0.3f, true}, Case{0.5f, true}, Case{0.7f, false}, Case{1.2f, false}}) {
        SCOPED_TRACE(c.height);
        TestWorld w({0.0f, 0.7f, 0.0f});
        w.floor(0.0f);
        w.box({6.0f, c.height / 2.0f, 0.0f}, {4.0f, c.height / 2.0f, 20.0f});  // ledge from x = 2
        for (int i = 0; i < 60; ++i) w.step({5.0f, 0.0f, 0.0f});
        if (c.climbed) {
            EXPECT_NEAR(w.position().x, 5.0f, 1e-3f);
            EXPECT_NEAR(w.feet(), c.height + kSkin, 1e-4f);
        } else {
            // Stopped at the rim, a skin away from it.
            EXPECT_GT(w.position().x, 2.0f - 0.4f - kSkin - 1e-3f);
            EXPECT_LT(w.position().x, 2.0f - 0.4f);
            EXPECT_NEAR(w.feet(), kSkin, 1e-4f);
        }
        EXPECT_TRUE(w.onGround);
    }
}

TEST(CapsuleController, KeepsGroundAndPaceAcrossTheSeamOfTwoBoxes) {
    TestWorld w({-1.0f, 0.7f, 0.0f});
    w.box({-5.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f});
    w.box({5.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f});
    for (int i = 0; i < 30; ++i) w.step({0, 0, 0});
    // Straight across the seam, then along it.
    for (glm::vec3 v : {glm::vec3(1.0f, 0, 0), glm::vec3(0, 0, 2.0f)}) {
        if (v.z != 0.0f) w.player->setPosition({0.0, w.position().y, -3.0});
        glm::vec3 before = w.position();
        for (int i = 0; i < 120; ++i) {
            ASSERT_EQ(w.step(v), CollisionDown) << i;
            ASSERT_NEAR(w.feet(), kSkin, 1e-5f);
        }
        EXPECT_NEAR(glm::length(w.position() - before), glm::length(v) * 2.0f, 1e-4f);
    }
}

TEST(CapsuleController, FallAtTopSpeedLandsOnAThinBox) {
    TestWorld w({0.0f, 60.0f, 0.0f});
    w.box({0.0f, 0.0f, 0.0f}, {1.0f, 0.01f, 1.0f});
    int steps = 0;
    while (!w.onGround && steps < 600) {
        w.step({0, 0, 0});
        ++steps;
    }
    ASSERT_TRUE(w.onGround);
    EXPECT_GT(steps, 200);  // long enough to reach the 15 units per second cap
    EXPECT_NEAR(w.feet(), 0.01f + kSkin, 1e-4f);
}

TEST(CapsuleController, JumpIntoACeilingIsStoppedAndFlagged) {
    TestWorld w({0.0f, 0.7f, 0.0f});
    w.floor(0.0f);
    w.box({0.0f, 1.65f, 0.0f}, {3.0f, 0.2f, 3.0f});  // underside at 1.45, head at 1.3
    w.step({0, 0, 0});
    w.verticalSpeed = 15.0f;
    w.onGround = false;
    ControllerCollisionFlags f = w.step({0, 0, 0});
    EXPECT_TRUE(f & CollisionUp);
    EXPECT_NEAR(static_cast<float>(w.player->position().y) + 0.6f, 1.45f - kSkin, 1e-4f);
}

TEST(CapsuleController, LyingRockCapsuleBlocksAlongItsLength) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec3 velocity;
        float stop;  // the coordinate along the walk where the player must stop
    };
    // Rock2: a capsule of radius 2 and half height 2 along x, centred 1 above the floor.
    const Case cases[] = {
        {"across the rock", {0.0f, 0.7f, -8.0f}, {0, 0, 5.0f}, -(2.0f + 0.4f + kSkin)},
        {"at its end", {-10.0f, 0.7f, 0.0f}, {5.0f, 0, 0}, -(2.0f + 2.0f + 0.4f + kSkin)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w(c.start);
        w.floor(0.0f);
        ASSERT_NE(createObjectCollider(w.scene, &w.material, ObjectKind::Rock2, {0.0f, 1.0f, 0.0f}), nullptr);
        for (int i = 0; i < 180; ++i) w.step(c.velocity);
        float along = c.velocity.x != 0.0f ? w.position().x : w.position().z;
        EXPECT_NEAR(along, c.stop, 2e-3f);
        EXPECT_NEAR(w.feet(), kSkin, 1e-4f);
    }
}

TEST(CapsuleController, SteepRockAboveTheStepIsNotClimbed) {
    // A half-sunk rock whose flank is steeper than the slope limit until well above the step
    // offset: the player must stay on the floor in front of it. Sunk deeper, only its gentle
    // crown stands out and it is walked over like a mound.
    struct Case {
        float centerY;
        bool climbed;
    };
    for (Case c : {Case{-0.5f, false}, Case{-1.2f, true}}) {
        SCOPED_TRACE(c.centerY);
        TestWorld w({0.0f, 0.7f, -6.0f});
        w.floor(0.0f);
        ASSERT_NE(createObjectCollider(w.scene, &w.material, ObjectKind::Rock2, {0.0f, c.centerY, 0.0f}), nullptr);
        for (int i = 0; i < 240; ++i) w.step({0, 0, 5.0f});
        if (c.climbed) {
            EXPECT_GT(w.position().z, 10.0f);
        } else {
            // At most a step up its foot, never over it.
            EXPECT_LT(w.feet(), 0.5f + kSkin + 1e-3f);
            EXPECT_LT(w.position().z, -1.5f);
        }
    }
}

}  // namespace
