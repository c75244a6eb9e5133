#include "physics/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace {
constexpr float kDegToRad = 0.017453292f;
// Radians per pixel for turning and panning.
constexpr float kMouseScale = 0.005f;
// Just short of straight up or down, where the view would flip.
constexpr float kPitchLimit = 1.5607964f;
}  // namespace

OrbitCamera::OrbitCamera(float fov, float aspect, float nearPlane, float farPlane)
    : projectionMatrix(glm::perspective(fov * kDegToRad, aspect, nearPlane, farPlane)) {}

void OrbitCamera::update(std::int32_t mouseX, std::int32_t mouseY, float distance, bool rotate, bool pan) {
    float dx = static_cast<float>(static_cast<std::int64_t>(mouseX) - lastX_);
    float dy = static_cast<float>(static_cast<std::int64_t>(mouseY) - lastY_);
    if (rotate) {
        yaw_ += dx * kMouseScale;
        pitch_ = std::clamp(pitch_ + dy * kMouseScale, -kPitchLimit, kPitchLimit);
    }
    glm::vec3 offset(-std::sin(yaw_) * std::cos(pitch_) * distance, std::sin(pitch_) * distance,
                     std::cos(yaw_) * std::cos(pitch_) * distance);
    // At distance 0 there is no view direction to pan across; the target must not become NaN.
    if (pan && glm::dot(offset, offset) > 0.0f) {
        glm::vec3 forward = -offset;
        glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
        glm::vec3 up = glm::normalize(glm::cross(right, forward));
        target_ += (up * dy - right * dx) * kMouseScale;
    }
    eye_ = target_ + offset;
    viewMatrix = glm::inverse(glm::translate(glm::mat4(1.0f), eye_) * glm::yawPitchRoll(-yaw_, -pitch_, 0.0f));
    lastX_ = mouseX;
    lastY_ = mouseY;
}
