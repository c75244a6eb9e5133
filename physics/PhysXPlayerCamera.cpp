/*
 * Drives the player's capsule and lets the view follow it. The walking calls only write velocity_;
 * stepController turns that into a displacement, and the next update copies the capsule's position
 * to the eye and rebuilds the view. The onGround flag links one step to the next: the move's
 * collision flags set it, and gravity and jump read it. Without a controller, walking, jumping and
 * stepping do nothing, but looking around still works.
 */
#include "physics/PhysXPlayerCamera.h"

#include <algorithm>

#include "core/Console.h"
#include "physics/CapsuleController.h"
#include "physics/ControllerManager.h"
#include "world/Terrain.h"

namespace {
constexpr float kMaxVerticalSpeed = 15.0f;
constexpr float kMinMoveDistance = 0.001f;
// Share of the horizontal speed kept after each fixed step: the player glides briefly to a stop.
constexpr float kHorizontalDecay = 0.6f;
}  // namespace

PhysXPlayerCamera::PhysXPlayerCamera(float fov, float aspect, float nearPlane, float farPlane,
                                     ControllerManager* manager, const PhysicsMaterial* material)
    : PlayerCamera(fov, aspect, nearPlane, farPlane) {
    CapsuleControllerDesc desc;
    desc.position = glm::dvec3(position_);
    desc.upDirection = glm::vec3(0.0f, 1.0f, 0.0f);
    desc.slopeLimit = 0.707f;
    desc.invisibleWallHeight = 0.0f;
    desc.maxJumpHeight = 2.0f;
    desc.contactOffset = 0.1f;
    desc.stepOffset = 0.5f;
    desc.density = 10.0f;
    desc.scaleCoeff = 0.8f;
    desc.volumeGrowth = 1.5f;
    desc.nonWalkableMode = NonWalkableMode::PreventClimbing;
    desc.material = material;
    desc.registerDeletionListener = true;
    desc.userData = nullptr;
    desc.radius = radius_;
    // The descriptor takes the height without the two caps: 1.2 - 2 * 0.4 = 0.4.
    desc.height = height_ - 2.0f * radius_;
    desc.climbingMode = CapsuleClimbingMode::Easy;

    if (manager) controller_ = manager->createController(desc);
    if (controller_) actor_ = controller_->actor();
    if (actor_) {
        actor_->mass = 80.0f;
        actor_->linearDamping = 0.5f;
        actor_->userData = this;
    }
}

PhysXPlayerCamera::~PhysXPlayerCamera() {
    // The manager owns the controller, so this must run while the manager still exists; otherwise
    // controller_ would dangle.
    if (controller_) controller_->release();
}

void PhysXPlayerCamera::update(std::int32_t mouseX, std::int32_t mouseY, float /*zoom*/) {
    if (firstMouse_) {
        lastX_ = mouseX;
        lastY_ = mouseY;
        firstMouse_ = false;
    }
    if (mouseX != lastX_ || mouseY != lastY_) {
        float dx = static_cast<float>(static_cast<std::int64_t>(mouseX) - lastX_);
        // Operands are swapped because cursor y grows downwards: moving from 300 to 290 gives +10,
        // which looks up unless invertY is set.
        float dy = static_cast<float>(static_cast<std::int64_t>(lastY_) - mouseY);
        lastX_ = mouseX;
        lastY_ = mouseY;
        processMouseMovement(dx, dy, true);
    }
    followController();
}

void PhysXPlayerCamera::followController() {
    if (controller_) {
        const glm::dvec3& p = controller_->position();
        // Half the full height less the radius lifts the eye by 1.2 * 0.5 - 0.4 = 0.2.
        position_ = glm::vec3(static_cast<float>(p.x), static_cast<float>(p.y + height_ * 0.5f - radius_),
                              static_cast<float>(p.z));
    }
    buildViewMatrix();
}

// Replaces x and z instead of adding to them, so of several direction calls before a step the last
// one wins. The vertical speed is left to gravity and jump.
void PhysXPlayerCamera::setHorizontalVelocity(const glm::vec3& direction) {
    if (!controller_) return;
    float speed = moveSpeed * (running ? runMultiplier : 1.0f);
    velocity_.x = direction.x * speed;
    velocity_.z = direction.z * speed;
}

void PhysXPlayerCamera::moveForward(float /*dt*/) { setHorizontalVelocity(horizontalFront()); }
void PhysXPlayerCamera::moveBackward(float /*dt*/) { setHorizontalVelocity(-horizontalFront()); }
void PhysXPlayerCamera::moveLeft(float /*dt*/) { setHorizontalVelocity(-horizontalRight()); }
void PhysXPlayerCamera::moveRight(float /*dt*/) { setHorizontalVelocity(horizontalRight()); }

void PhysXPlayerCamera::stepController(float dt) {
    if (!controller_) return;
    if (!onGround) velocity_.y += gravity * dt;
    velocity_.y = std::clamp(velocity_.y, -kMaxVerticalSpeed, kMaxVerticalSpeed);
    // The move takes a displacement, hence velocity times dt.
    ControllerCollisionFlags flags = controller_->move(velocity_ * dt, kMinMoveDistance, dt);
    // Decays after the move, so a fresh key press gets one step at full speed: 5 becomes 3, then
    // 1.8 unless a key sets it again.
    velocity_.x *= kHorizontalDecay;
    velocity_.z *= kHorizontalDecay;
    onGround = (flags & CollisionDown) != 0;
    // Landing drops the fall speed, so the next fall starts from rest.
    if (onGround) velocity_.y = 0.0f;
}

void PhysXPlayerCamera::jump() {
    if (!controller_ || !onGround) return;
    velocity_.y = jumpSpeed;
    // Cleared at once, so a second jump before the next step is refused and that step already
    // applies gravity.
    onGround = false;
}

void PhysXPlayerCamera::setPosition(const glm::vec3& point) {
    if (controller_) controller_->setPosition(glm::dvec3(point));
    velocity_ = glm::vec3(0.0f);
    followController();
}

void setPlayerPosition(PhysXPlayerCamera* camera, const Terrain* terrain, float x, float z) {
    if (!camera) return;
    float y = 2.5f;
    if (terrain) {
        y = terrain->getHeightAt(x, z) + 1.4f;
        logOut("Setting player position to: " + formatNumber(x) + ", " + formatNumber(y) + ", " + formatNumber(z));
    }
    camera->setPosition(glm::vec3(x, y, z));
}
