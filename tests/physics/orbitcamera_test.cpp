#include "physics/OrbitCamera.h"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace {

TEST(OrbitCamera, CirclesTheTargetAtTheGivenDistance) {
    OrbitCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
    EXPECT_EQ(cam.viewMatrix, glm::mat4(1.0f));
    cam.update(0, 0, 5.0f, false, false);
    EXPECT_EQ(cam.eyePosition(), glm::vec3(0, 0, 5));
    // A negative distance puts the eye on the far side of the target.
    cam.update(0, 0, -5.0f, false, false);
    EXPECT_EQ(cam.eyePosition(), glm::vec3(0, 0, -5));

    cam.setYaw(0.3f);
    cam.setPitch(0.2f);
    cam.update(0, 0, 4.0f, false, false);
    glm::vec3 expected(-std::sin(0.3f) * std::cos(0.2f) * 4.0f, std::sin(0.2f) * 4.0f, std::cos(0.3f) * std::cos(0.2f) * 4.0f);
    EXPECT_NEAR(glm::length(cam.eyePosition() - expected), 0.0f, 1e-6f);
    EXPECT_EQ(cam.viewMatrix,
              glm::inverse(glm::translate(glm::mat4(1.0f), cam.eyePosition()) * glm::yawPitchRoll(-0.3f, -0.2f, 0.0f)));
}

TEST(OrbitCamera, TurnsWithTheMouseAndStopsShortOfStraightUpOrDown) {
    OrbitCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
    cam.update(100, 40, 5.0f, true, false);
    EXPECT_FLOAT_EQ(cam.yaw(), 0.5f);
    EXPECT_FLOAT_EQ(cam.pitch(), 0.2f);
    cam.update(100, 100000, 5.0f, true, false);
    EXPECT_EQ(cam.pitch(), 1.5607964f);
    cam.update(100, -100000, 5.0f, true, false);
    EXPECT_EQ(cam.pitch(), -1.5607964f);
    // Without the rotate button the mouse only moves the reference point.
    cam.update(5000, 0, 5.0f, false, false);
    EXPECT_FLOAT_EQ(cam.yaw(), 0.5f);
}

TEST(OrbitCamera, PansTheTargetAcrossTheViewAndNeverLosesIt) {
    OrbitCamera cam(45.0f, 1.0f, 0.1f, 100.0f);
    cam.update(0, 0, 5.0f, false, false);
    // Looking along -z from +z: dragging right moves the target left (-x), dragging down moves it up.
    cam.update(100, 0, 5.0f, false, true);
    EXPECT_NEAR(cam.target().x, -0.5f, 1e-6f);
    cam.update(100, 100, 5.0f, false, true);
    EXPECT_NEAR(cam.target().y, 0.5f, 1e-6f);
    // At distance zero there is no direction to pan across: the target stays where it is.
    cam.update(300, 300, 0.0f, false, true);
    EXPECT_TRUE(std::isfinite(cam.target().x) && std::isfinite(cam.target().y) && std::isfinite(cam.target().z));
    EXPECT_NEAR(cam.target().x, -0.5f, 1e-6f);
    EXPECT_EQ(cam.eyePosition(), cam.target());
}

}  // namespace
