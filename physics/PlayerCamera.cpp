/*
 * Turns cursor readings into yaw and pitch and movement calls into shifts of the eye, then
 * rebuilds the view matrix from them. The last cursor position is kept between updates, since only
 * the difference turns the view. The move methods refresh the matrix themselves;
 * processMouseMovement and the angle setters do not, so their change shows after the next update
 * or move.
 */
#include "physics/PlayerCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

PlayerCamera* gPlayer = nullptr;

namespace {
constexpr float kDegToRad = 0.017453292f;
// Stopping short of 90 degrees keeps the view direction from becoming parallel to kUp, where
// lookAt has no sideways axis.
constexpr float kPitchLimit = 89.0f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Cursor delta as a float; the subtraction is done wide so extreme readings cannot overflow.
float delta(std::int32_t a, std::int32_t b) {
    return static_cast<float>(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}
}  // namespace

glm::vec3 viewDirection(float yawDegrees, float pitchDegrees) {
    float yaw = yawDegrees * kDegToRad;
    float pitch = pitchDegrees * kDegToRad;
    return glm::normalize(glm::vec3(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)));
}

PlayerCamera::PlayerCamera(float fov, float aspect, float nearPlane, float farPlane)
    : projectionMatrix(glm::perspective(fov * kDegToRad, aspect, nearPlane, farPlane)) {
    buildViewMatrix();
}

PlayerCamera::~PlayerCamera() = default;

void PlayerCamera::update(std::int32_t mouseX, std::int32_t mouseY, float zoom) {
    if (firstMouse_) {
        // Taking the reading as its own reference makes both deltas below zero.
        lastX_ = mouseX;
        lastY_ = mouseY;
        firstMouse_ = false;
    }
    // At the default sensitivity of 0.1, a cursor move of 50 pixels turns the view by 5 degrees.
    yaw_ += mouseSensitivity * delta(mouseX, lastX_);
    const float dy = delta(lastY_, mouseY);
    pitch_ += mouseSensitivity * (invertY ? -dy : dy);
    lastX_ = mouseX;
    lastY_ = mouseY;
    pitch_ = std::clamp(pitch_, -kPitchLimit, kPitchLimit);
    if (zoom != 0.0f) position_.z += zoom * 0.1f;
    buildViewMatrix();
}

void PlayerCamera::refreshView() {
    // Needed because processMouseMovement without constrain can leave the pitch outside the limit.
    pitch_ = std::clamp(pitch_, -kPitchLimit, kPitchLimit);
    buildViewMatrix();
}

void PlayerCamera::buildViewMatrix() {
    viewMatrix = glm::lookAt(position_, position_ + viewDirection(yaw_, pitch_), kUp);
}

glm::vec3 PlayerCamera::horizontalFront() const {
    float yaw = yaw_ * kDegToRad;
    float pitch = pitch_ * kDegToRad;
    // Normalizing removes the cos(pitch) factor, so looking steeply up or down does not slow
    // walking.
    return glm::normalize(glm::vec3(std::cos(yaw) * std::cos(pitch), 0.0f, std::sin(yaw) * std::cos(pitch)));
}

glm::vec3 PlayerCamera::horizontalRight() const {
    glm::vec3 f = horizontalFront();
    // A quarter turn on the ground plane: front (1, 0, 0) gives right (0, 0, 1).
    return glm::normalize(glm::vec3(-f.z, 0.0f, f.x));
}

void PlayerCamera::moveForward(float dt) {
    position_ += horizontalFront() * moveSpeed * dt;
    refreshView();
}

void PlayerCamera::moveBackward(float dt) {
    position_ -= horizontalFront() * moveSpeed * dt;
    refreshView();
}

void PlayerCamera::moveLeft(float dt) {
    position_ -= horizontalRight() * moveSpeed * dt;
    refreshView();
}

void PlayerCamera::moveRight(float dt) {
    position_ += horizontalRight() * moveSpeed * dt;
    refreshView();
}

void PlayerCamera::moveUp(float dt) {
    position_.y += moveSpeed * dt;
    refreshView();
}

void PlayerCamera::moveDown(float dt) {
    position_.y -= moveSpeed * dt;
    refreshView();
}

void PlayerCamera::processMouseMovement(float dx, float dy, bool constrain) {
    yaw_ += mouseSensitivity * dx;
    pitch_ += mouseSensitivity * (invertY ? -dy : dy);
    if (constrain) pitch_ = std::clamp(pitch_, -kPitchLimit, kPitchLimit);
}

void PlayerCamera::setPitch(float degrees) { pitch_ = std::clamp(degrees, -kPitchLimit, kPitchLimit); }

void PlayerCamera::changeMoveSpeed(float delta) {
    moveSpeed += delta;
    // An overshoot lands on the limit: 5 plus 100 gives 50, and 5 minus 10 gives 2.
    if (moveSpeed < minSpeed_) moveSpeed = minSpeed_;
    if (moveSpeed > maxSpeed_) moveSpeed = maxSpeed_;
}
