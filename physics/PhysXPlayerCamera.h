#pragma once
// The game's player: the first-person camera riding on the capsule controller. Keys set the
// horizontal velocity, gravity and jumps the vertical one, and each fixed step moves the capsule.
#include <cstdint>

#include <glm/vec3.hpp>

#include "physics/PlayerCamera.h"

class CapsuleController;
class ControllerManager;
class Terrain;
struct ControllerActor;
struct PhysicsMaterial;

class PhysXPlayerCamera : public PlayerCamera {
public:
    // Creates the capsule controller at the start position. Without a manager, or if the
    // controller cannot be made, the camera still works but does not move.
    PhysXPlayerCamera(float fov, float aspect, float nearPlane, float farPlane, ControllerManager* manager,
                      const PhysicsMaterial* material);
    // Releases the controller.
    ~PhysXPlayerCamera() override;

    // Mouse look (zoom is not used); the eye follows the capsule, 0.2 above its centre.
    void update(std::int32_t mouseX, std::int32_t mouseY, float zoom) override;
    // Set the horizontal velocity to full (running) speed in that direction; dt is not used.
    void moveForward(float dt) override;
    void moveBackward(float dt) override;
    void moveLeft(float dt) override;
    void moveRight(float dt) override;

    // One fixed step: gravity while airborne, the move, the horizontal decay, the ground check.
    void stepController(float dt);
    // Leaves the ground at jumpSpeed; only when standing.
    void jump();
    // Puts the capsule centre at point and stops it.
    void setPosition(const glm::vec3& point);

    CapsuleController* controller() const { return controller_; }
    ControllerActor* actor() const { return actor_; }
    const glm::vec3& velocity() const { return velocity_; }
    // Full capsule height, caps included, and radius.
    float height() const { return height_; }
    float radius() const { return radius_; }

    bool onGround = false;
    // Set by the main loop each frame.
    bool running = false;
    float runMultiplier = 1.5f;
    float gravity = -9.81f;
    float jumpSpeed = 3.5f;

private:
    void setHorizontalVelocity(const glm::vec3& direction);
    // Puts the eye on the controller's capsule and rebuilds the view; reads no cursor.
    void followController();

    CapsuleController* controller_ = nullptr;
    ControllerActor* actor_ = nullptr;
    float height_ = 1.2f;
    float radius_ = 0.4f;
    glm::vec3 velocity_{0.0f};
};

// Places the player on the ground at (x, z): the terrain height + 1.4, printed; 2.5 without a
// terrain. Nothing without a camera.
void setPlayerPosition(PhysXPlayerCamera* camera, const Terrain* terrain, float x, float z);
