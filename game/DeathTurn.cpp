/*
 * Tests for a catch and supplies the camera angles that follow it: begin stores both ends of the
 * turn, update eases between them until the time is up, and from then on it aims straight at the
 * look-at point.
 */
#include "game/DeathTurn.h"

#include <cmath>

#include <glm/geometric.hpp>

bool isCaught(float distance) { return distance < deathDistance; }

glm::vec2 yawPitchTowards(const glm::vec3& from, const glm::vec3& target) {
    glm::vec3 d = glm::normalize(target - from);
    return {std::atan2(d.z, d.x) * degreesPerRadian, std::asin(d.y) * degreesPerRadian};
}

// A turn from 170 to -170 gives -340, which becomes 20. One correction is enough only while the
// difference stays within 540 either way.
float shortestYawDelta(float delta) {
    if (delta > 180.0f) return delta - 360.0f;
    if (delta < -180.0f) return delta + 360.0f;
    return delta;
}

void DeathTurn::begin(const glm::vec2& startYawPitch, const glm::vec2& targetYawPitch) {
    start_ = startYawPitch;
    target_ = targetYawPitch;
    active_ = true;
    tracking_ = false;
    timer_ = 0.0f;
}

void DeathTurn::reset() {
    active_ = false;
    tracking_ = false;
    timer_ = 0.0f;
}

glm::vec2 DeathTurn::advance(float dt) {
    timer_ += dt;
    float t = timer_ / deathTurnTime;
    // A long frame can overshoot the end; clamping t makes the last eased frame land on the target
    // angles.
    if (t >= 1.0f) {
        t = 1.0f;
        active_ = false;
        tracking_ = true;
    }
    float s = t * t * (3.0f - 2.0f * t);
    float yaw = start_.x + shortestYawDelta(target_.x - start_.x) * s;
    float pitch = start_.y + (target_.y - start_.y) * s;
    return {yaw, pitch};
}

std::optional<glm::vec2> DeathTurn::update(float dt, const glm::vec3& from, const glm::vec3& lookAt) {
    if (active_) return advance(dt);
    if (tracking_) return yawPitchTowards(from, lookAt);
    return std::nullopt;
}
