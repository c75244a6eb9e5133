#pragma once
// The debugging camera that circles a target point: the left button turns it, the right button
// pans the target, the scroll wheel sets the distance. Angles in radians.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class OrbitCamera {
public:
    // Vertical field of view in degrees.
    OrbitCamera(float fov, float aspect, float nearPlane, float farPlane);

    // Follows the cursor: rotate turns around the target, pan moves the target; the eye sits
    // distance away from the target (beyond it when negative).
    void update(std::int32_t mouseX, std::int32_t mouseY, float distance, bool rotate, bool pan);

    void setYaw(float radians) { yaw_ = radians; }
    void setPitch(float radians) { pitch_ = radians; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    const glm::vec3& eyePosition() const { return eye_; }
    const glm::vec3& target() const { return target_; }
    glm::mat4 viewProjection() const { return projectionMatrix * viewMatrix; }

    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};

private:
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    glm::vec3 eye_{0.0f};
    glm::vec3 target_{0.0f};
};
