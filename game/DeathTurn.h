#pragma once
// The death rule and the camera's turn towards the Gloamer once it has caught the player.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

inline constexpr float deathDistance = 4.0f;
inline constexpr float deathTurnTime = 0.3f;
inline constexpr float degreesPerRadian = 57.29578f;

// The Gloamer catches the player strictly closer than the death distance.
bool isCaught(float distance);

// Yaw and pitch in degrees (x, y) that look from `from` towards `target`.
glm::vec2 yawPitchTowards(const glm::vec3& from, const glm::vec3& target);

// A yaw difference brought into [-180, 180] so the turn takes the shorter way.
float shortestYawDelta(float delta);

// The eased camera turn at death: 0.3 s of smoothstep from the start to the target angles,
// then tracking (the caller recomputes the target each frame).
class DeathTurn {
public:
    // Starts the turn (active, not tracking, timer 0).
    void begin(const glm::vec2& startYawPitch, const glm::vec2& targetYawPitch);
    // Clears both flags and the timer (a new game).
    void reset();
    // Advances an active turn by dt and returns the yaw and pitch for this frame; at the end of
    // the turn it stops being active and starts tracking.
    glm::vec2 advance(float dt);

    // One frame of the turn for a player at `from` and the Gloamer's look-at point: the eased
    // angles while active, the angles towards the look-at point while tracking, else nothing.
    std::optional<glm::vec2> update(float dt, const glm::vec3& from, const glm::vec3& lookAt);

    bool active() const { return active_; }
    bool tracking() const { return tracking_; }
    float timer() const { return timer_; }

private:
    bool active_ = false;
    bool tracking_ = false;
    float timer_ = 0.0f;
    glm::vec2 start_{0.0f};
    glm::vec2 target_{0.0f};
};
