#include "physics/PlayerCamera.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(PlayerCamera, StartsLookingFromItsStartPointWithThePerspectiveAsked) {
    PlayerCamera cam(45.0f, 1.5f, 0.1f, 500.0f);
    // Level, past the first street lamp.
    EXPECT_EQ(cam.yaw(), 20.0f);
    EXPECT_EQ(cam.pitch(), 0.0f);
    EXPECT_EQ(cam.position(), glm::vec3(23.0f, 10.0f, -10.0f));
    EXPECT_EQ(cam.moveSpeed, 5.0f);
    EXPECT_EQ(cam.projectionMatrix, glm::perspective(45.0f * 0.017453292f, 1.5f, 0.1f, 500.0f));
    glm::vec3 eye(23.0f, 10.0f, -10.0f);
    EXPECT_EQ(cam.viewMatrix, glm::lookAt(eye, eye + viewDirection(20.0f, 0.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(cam.viewProjection(), cam.projectionMatrix * cam.viewMatrix);
}

TEST(PlayerCamera, ViewDirectionFollowsYawAndPitch) {
    expectNear(viewDirection(0, 0), {1, 0, 0});
    expectNear(viewDirection(90, 0), {0, 0, 1});
    expectNear(viewDirection(180, 0), {-1, 0, 0});
    expectNear(viewDirection(0, 89.9999f), {0, 1, 0}, 1e-4f);
    expectNear(viewDirection(45, 0), glm::normalize(glm::vec3(1, 0, 1)));
}

TEST(PlayerCamera, FirstCursorReadingOnlySetsTheReference) {
    PlayerCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
    const glm::mat4 startView = cam.viewMatrix;
    // Moving before any reading takes none: the first one still only sets the reference.
    cam.moveForward(0.0f);
    cam.update(400, 300, 0.0f);
    EXPECT_EQ(cam.yaw(), 20.0f);
    EXPECT_EQ(cam.pitch(), 0.0f);
    EXPECT_EQ(cam.viewMatrix, startView);
    // Later readings turn by their distance from the one before.
    cam.update(450, 280, 0.0f);
    EXPECT_FLOAT_EQ(cam.yaw(), 25.0f);
    EXPECT_FLOAT_EQ(cam.pitch(), 2.0f);
    // Capturing the cursor again makes the next reading, however far it jumped, a new reference.
    cam.resetMouseReference();
    cam.update(-3000, 9000, 0.0f);
    EXPECT_FLOAT_EQ(cam.yaw(), 25.0f);
    EXPECT_FLOAT_EQ(cam.pitch(), 2.0f);
    cam.update(-2990, 9000, 0.0f);
    EXPECT_FLOAT_EQ(cam.yaw(), 26.0f);
    // Zoom moves the eye along z by a tenth.
    cam.update(-2990, 9000, 5.0f);
    EXPECT_FLOAT_EQ(cam.position().z, -9.5f);
}

// The player's sensitivity scales both axes; invert Y turns the vertical one round, for cursor
// readings and for deltas alike.
TEST(PlayerCamera, SensitivityAndInvertYShapeTheMouseLook) {
    struct Case {
        float sensitivity;
        bool invertY;
        float yaw, pitch;  // after the cursor moved 50 px right and 20 px up
    };
    for (const Case& c : {Case{0.1f, false, 25.0f, 2.0f}, Case{0.3f, false, 35.0f, 6.0f},
                          Case{0.1f, true, 25.0f, -2.0f}, Case{0.02f, true, 21.0f, -0.4f}}) {
        PlayerCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
        cam.mouseSensitivity = c.sensitivity;
        cam.invertY = c.invertY;
        cam.update(400, 300, 0.0f);
        cam.update(450, 280, 0.0f);
        EXPECT_FLOAT_EQ(cam.yaw(), c.yaw) << c.sensitivity << " " << c.invertY;
        EXPECT_FLOAT_EQ(cam.pitch(), c.pitch) << c.sensitivity << " " << c.invertY;
        PlayerCamera moved(45.0f, 1.0f, 0.1f, 100.0f);
        moved.mouseSensitivity = c.sensitivity;
        moved.invertY = c.invertY;
        moved.processMouseMovement(50.0f, 20.0f, true);
        EXPECT_FLOAT_EQ(moved.pitch(), c.pitch) << c.sensitivity << " " << c.invertY;
    }
}

TEST(PlayerCamera, PitchStaysWithinLimitsAndYawIsNeverWrapped) {
    PlayerCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
    cam.update(0, 0, 0.0f);
    cam.update(0, -100000, 0.0f);
    EXPECT_EQ(cam.pitch(), 89.0f);
    cam.update(0, 100000, 0.0f);
    EXPECT_EQ(cam.pitch(), -89.0f);
    cam.processMouseMovement(0.0f, 5000.0f, true);
    EXPECT_EQ(cam.pitch(), 89.0f);
    cam.setPitch(-120.0f);
    EXPECT_EQ(cam.pitch(), -89.0f);
    cam.setYaw(725.0f);
    cam.processMouseMovement(36000.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(cam.yaw(), 725.0f + 3600.0f);
}

TEST(PlayerCamera, ScrollSpeedStaysWithinTwoAndFifty) {
    struct Case {
        float start, delta, expected;
    };
    for (Case c : {Case{49.8f, 0.5f, 50.0f}, Case{2.2f, -0.5f, 2.0f}, Case{5.0f, 0.5f, 5.5f}, Case{5.0f, -100.0f, 2.0f}}) {
        PlayerCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
        cam.moveSpeed = c.start;
        cam.changeMoveSpeed(c.delta);
        EXPECT_FLOAT_EQ(cam.moveSpeed, c.expected) << c.start << " + " << c.delta;
    }
}

TEST(PlayerCamera, MovesTheEyeOnTheGroundPlaneAndStraightUp) {
    PlayerCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
    cam.setYaw(90.0f);  // looking along +z
    cam.setPitch(55.0f);  // and up: forward stays level
    cam.moveForward(0.5f);
    expectNear(cam.position(), {23.0f, 10.0f, -7.5f});
    cam.moveRight(0.2f);  // right of +z is -x
    expectNear(cam.position(), {22.0f, 10.0f, -7.5f});
    cam.moveBackward(0.5f);
    cam.moveLeft(0.2f);
    cam.moveUp(1.0f);
    expectNear(cam.position(), {23.0f, 15.0f, -10.0f});
    cam.moveDown(0.4f);
    expectNear(cam.position(), {23.0f, 13.0f, -10.0f});
}

}  // namespace
