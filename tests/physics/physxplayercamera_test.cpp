/*
 * Drives the first-person player camera through its capsule controller in fixed steps of a
 * sixtieth of a second. Movement keys and jump only set the velocity; stepController then moves
 * the capsule, updates the ground flag and lets the speed decay, while update handles the cursor
 * and turns the view. Most tests start from PlayerOnFloor, a player already standing, and compare
 * the capsule centre before and after a step. The others cover construction and the camera that
 * has no controller, where only looking around still works.
 */
#include "physics/PhysXPlayerCamera.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "support/TestSupport.h"
#include "physics/PlayerOnFloor.h"
#include "physics/CapsuleController.h"
#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"
#include "physics/PhysicsMaterial.h"
#include "world/Terrain.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

using Floor = PlayerOnFloor;

// Leaves out y, so that gravity and jumps do not count towards the walking speed.
float horizontalSpeed(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST(PhysXPlayerCamera, CreatesTheCapsuleAndReleasesItWithTheCamera) {
    CollisionScene scene(glm::vec3(0, -9.81f, 0));
    ControllerManager manager(scene, false);
    // The scope ends the camera while manager and scene still live, so the count read afterwards
    // shows that the camera gave its controller back.
    PhysicsMaterial material;
    {
        PhysXPlayerCamera player(45.0f, 1.0f, 0.1f, 100.0f, &manager, &material);
        ASSERT_NE(player.controller(), nullptr);
        EXPECT_EQ(manager.controllerCount(), 1u);
        const CapsuleControllerDesc& d = player.controller()->desc();
        EXPECT_EQ(d.position, glm::dvec3(23.0, 10.0, -10.0));
        EXPECT_FLOAT_EQ(d.radius, 0.4f);
        // The height is only the straight part between the round ends: with a radius of 0.4 at
        // each end the capsule is 0.4 + 0.8 = 1.2 tall.
        EXPECT_FLOAT_EQ(d.height, 0.4f);
        EXPECT_EQ(d.slopeLimit, 0.707f);
        EXPECT_EQ(d.stepOffset, 0.5f);
        EXPECT_EQ(d.contactOffset, 0.1f);
        EXPECT_EQ(d.maxJumpHeight, 2.0f);
        EXPECT_EQ(d.nonWalkableMode, NonWalkableMode::PreventClimbing);
        EXPECT_EQ(d.material, &material);
        EXPECT_EQ(player.actor()->mass, 80.0f);
        EXPECT_EQ(player.actor()->linearDamping, 0.5f);
        EXPECT_EQ(player.actor()->userData, &player);
        // The eye sits 0.2 above the capsule centre.
        player.setPosition({4.0f, 3.0f, -2.0f});
        EXPECT_EQ(player.position(), glm::vec3(4.0f, 3.2f, -2.0f));
    }
    EXPECT_EQ(manager.controllerCount(), 0u);
}

TEST(PhysXPlayerCamera, LastMovementKeyWinsAndRunningIsOneAndAHalfTimesFaster) {
    Floor f;
    f.player.setYaw(0.0f);  // forward +x, right +z
    f.player.moveForward(kStep);
    f.player.moveRight(kStep);
    // The second key replaces the velocity of the first instead of adding to it: x falls back to
    // 0, and the speed stays 5 rather than 7.07 on the diagonal.
    EXPECT_FLOAT_EQ(f.player.velocity().x, 0.0f);
    EXPECT_NEAR(f.player.velocity().z, 5.0f, 1e-5f);
    glm::vec3 before = f.center();
    f.player.stepController(kStep);
    glm::vec3 moved = f.center() - before;
    EXPECT_NEAR(moved.x, 0.0f, 1e-6f);
    EXPECT_NEAR(moved.z, 5.0f * kStep, 1e-5f);

    f.player.running = true;
    f.player.setYaw(33.0f);
    f.player.moveBackward(kStep);
    // 5 x 1.5 = 7.5, taken at an odd yaw so that both horizontal parts of the velocity are
    // involved.
    EXPECT_NEAR(horizontalSpeed(f.player.velocity()), 7.5f, 1e-5f);
}

TEST(PhysXPlayerCamera, GlidesToAStopAfterTheKeyIsReleased) {
    Floor f;
    f.player.moveForward(kStep);
    // Distances per step: the first is the full 5 / 60 = 0.0833, and each following one is 0.6 of
    // the one before, 0.05 and then 0.03.
    const float expected[] = {0.0833f, 0.05f, 0.03f};
    for (float e : expected) {
        glm::vec3 before = f.center();
        f.player.stepController(kStep);
        glm::vec3 d = f.center() - before;
        EXPECT_NEAR(horizontalSpeed(d), e, 5e-4f);
        EXPECT_TRUE(f.player.onGround);
    }
}

TEST(PhysXPlayerCamera, JumpRisesAboutSixTenthsAndLands) {
    Floor f;
    ASSERT_TRUE(f.player.onGround);
    float start = f.center().y;
    f.player.jump();
    EXPECT_FALSE(f.player.onGround);
    EXPECT_EQ(f.player.velocity().y, 3.5f);
    f.player.jump();  // no second jump in the air
    float highest = start;
    // Bounds the loop, so a player who never lands fails the checks below instead of hanging the
    // run.
    int steps = 0;
    do {
        f.player.stepController(kStep);
        highest = std::max(highest, f.center().y);
    } while (!f.player.onGround && ++steps < 200);
    EXPECT_NEAR(highest - start, 0.6f, 0.01f);
    EXPECT_NEAR(f.center().y, start, 1e-4f);
    EXPECT_EQ(f.player.velocity().y, 0.0f);
}

TEST(PhysXPlayerCamera, FallSpeedIsCappedAtFifteen) {
    Floor f;
    // High enough not to land: 240 steps are 4 seconds, and at no more than 15 units per second
    // that is a fall of at most 60.
    f.player.setPosition({0, 500, 0});
    for (int i = 0; i < 240; ++i) f.player.stepController(kStep);
    EXPECT_EQ(f.player.velocity().y, -15.0f);
}

TEST(PhysXPlayerCamera, FirstCursorReadingAfterCaptureOnlySetsTheReference) {
    Floor f;
    // Placing the player (as start-up does) takes no reading.
    f.player.setPosition({0, 2, 0});
    f.player.update(400, 300, 0.0f);
    EXPECT_EQ(f.player.yaw(), 20.0f);
    EXPECT_EQ(f.player.pitch(), 0.0f);
    // Each pixel turns by 0.1 degrees, so 100 pixels to the right take the yaw from 20 to 30. A
    // smaller y looks up; the huge jump would give some 10000 degrees and is held at 89.
    f.player.update(500, -100000, 0.0f);
    EXPECT_FLOAT_EQ(f.player.yaw(), 30.0f);
    EXPECT_EQ(f.player.pitch(), 89.0f);
    f.player.resetMouseReference();
    // This reading lies 500 pixels left of and 100000 below the last one, yet turns nothing
    // because it is the new reference.
    f.player.update(0, 0, 0.0f);
    EXPECT_FLOAT_EQ(f.player.yaw(), 30.0f);
    EXPECT_EQ(f.player.pitch(), 89.0f);
}

TEST(PhysXPlayerCamera, WithoutAControllerOnlyTheViewTurns) {
    // With no manager there is no capsule to move, so setPosition is ignored too and the eye stays
    // at its starting point.
    PhysXPlayerCamera player(45.0f, 1.0f, 0.1f, 100.0f, nullptr, nullptr);
    EXPECT_EQ(player.controller(), nullptr);
    player.moveForward(kStep);
    player.jump();
    player.stepController(kStep);
    EXPECT_EQ(player.velocity(), glm::vec3(0.0f));
    player.setPosition({1, 2, 3});
    player.update(0, 0, 0.0f);
    player.update(100, 0, 0.0f);
    EXPECT_EQ(player.position(), glm::vec3(23.0f, 10.0f, -10.0f));
    EXPECT_FLOAT_EQ(player.yaw(), 30.0f);
    // A descriptor the manager refuses (no material) leaves the camera the same way.
    CollisionScene scene(glm::vec3(0, -9.81f, 0));
    ControllerManager manager(scene, false);
    PhysXPlayerCamera refused(45.0f, 1.0f, 0.1f, 100.0f, &manager, nullptr);
    EXPECT_EQ(refused.controller(), nullptr);
}

TEST(PhysXPlayerCamera, SetPlayerPositionStandsOnTheTerrainAndSaysWhere) {
    Floor f;
    Terrain terrain("no-heightmap.png", 200.0f, 10.0f, 3.0f);  // flat at 3.0 without a heightmap
    {
        ConsoleCapture console;
        setPlayerPosition(&f.player, &terrain, 23.0f, -10.0f);
        // The height is the terrain's 3.0 plus 1.4, and the line reports the capsule centre, not
        // the eye, which is 0.2 higher.
        EXPECT_EQ(console.outLines(), std::vector<std::string>{"Setting player position to: 23, 4.4, -10"});
        EXPECT_EQ(console.err(), "");
    }
    EXPECT_EQ(f.center(), glm::vec3(23.0f, 4.4f, -10.0f));
    EXPECT_EQ(f.player.velocity(), glm::vec3(0.0f));
    {
        ConsoleCapture console;
        setPlayerPosition(&f.player, nullptr, 5.0f, 6.0f);
        setPlayerPosition(nullptr, &terrain, 5.0f, 6.0f);
        EXPECT_EQ(console.out(), "");
    }
    // Without a terrain the player is still placed, at a fixed height of 2.5 and without a
    // message; the call with a null player does nothing.
    EXPECT_EQ(f.center(), glm::vec3(5.0f, 2.5f, 6.0f));
}

}  // namespace
