#pragma once
// The first-person camera: mouse look in degrees, and movement that moves the eye directly.
// PhysXPlayerCamera puts the same view on the capsule controller; the game uses that one.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Unit view direction for yaw and pitch in degrees: yaw 0 looks along +x, 90 along +z.
glm::vec3 viewDirection(float yawDegrees, float pitchDegrees);

class PlayerCamera {
public:
    // Vertical field of view in degrees. Builds the projection and the first view: level, looking
    // past the first street lamp (2 m along +x from the start point) with the lamp to the left. The
    // first cursor reading after construction only becomes the reference: it does not turn the view.
    PlayerCamera(float fov, float aspect, float nearPlane, float farPlane);
    virtual ~PlayerCamera();
    // The first view's angles in degrees (a new game looks the same way).
    static constexpr float kStartYaw = 20.0f;
    static constexpr float kStartPitch = 0.0f;

    // Mouse look from the cursor position; zoom moves the eye along z by a tenth of it.
    virtual void update(std::int32_t mouseX, std::int32_t mouseY, float zoom);
    virtual void moveForward(float dt);
    virtual void moveBackward(float dt);
    virtual void moveLeft(float dt);
    virtual void moveRight(float dt);
    virtual void moveUp(float dt);
    virtual void moveDown(float dt);

    // The next cursor reading becomes the reference without turning the view: called whenever the
    // cursor is captured, since its position jumps then.
    void resetMouseReference() { firstMouse_ = true; }
    // Turns by mouse deltas in pixels; with constrain the pitch stays within [-89, 89].
    void processMouseMovement(float dx, float dy, bool constrain);
    // Yaw is kept as given (it is never wrapped); pitch is clamped to [-89, 89].
    void setYaw(float degrees) { yaw_ = degrees; }
    void setPitch(float degrees);
    // Adds delta to the move speed, kept within [2, 50].
    void changeMoveSpeed(float delta);

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    const glm::vec3& position() const { return position_; }
    glm::mat4 viewProjection() const { return projectionMatrix * viewMatrix; }

    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    // Units per second.
    float moveSpeed = 5.0f;
    // Degrees per pixel.
    float mouseSensitivity = 0.1f;
    // Mouse up looks down (a player's choice).
    bool invertY = false;

protected:
    // Front on the ground plane and the right-hand side of it, both unit length.
    glm::vec3 horizontalFront() const;
    glm::vec3 horizontalRight() const;
    // View matrix from the eye position along viewDirection(yaw, pitch).
    void buildViewMatrix();
    // The view after a move: as an update with the cursor where it was, without taking a reading.
    void refreshView();

    float yaw_ = kStartYaw;
    float pitch_ = kStartPitch;
    glm::vec3 position_{23.0f, 10.0f, -10.0f};
    bool firstMouse_ = true;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    float minSpeed_ = 2.0f;
    float maxSpeed_ = 50.0f;
};

// The player, set by start-up; nullptr before and after.
extern PlayerCamera* gPlayer;
