#pragma once
// The player's kinematic capsule. move() walks it through the static scene the way a
// first-person walker is expected to behave: an up pass by the step offset, a side pass that
// slides along what it hits, and one down pass back to the ground. Sweeps are exact.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/ext/vector_double3.hpp>

#include "physics/CapsuleControllerDesc.h"
#include "physics/RoundedBox.h"

class CollisionScene;
class ControllerManager;

// Bits of the value move() returns: which sides of the capsule touched something.
enum ControllerCollisionFlag : std::uint8_t {
    CollisionSides = 1 << 0,
    CollisionUp = 1 << 1,
    CollisionDown = 1 << 2,
};
using ControllerCollisionFlags = std::uint8_t;

// The controller's body as other code sees it: a kinematic actor with mass and damping.
struct ControllerActor {
    float mass = 1.0f;
    float linearDamping = 0.0f;
    void* userData = nullptr;
};

class CapsuleController {
public:
    CapsuleController(const CapsuleControllerDesc& desc, CollisionScene& scene, ControllerManager* manager);

    // Moves by displacement; the side pass stops once what is left is below minDistance.
    // elapsedTime is accepted for the caller's bookkeeping; static worlds do not need it.
    ControllerCollisionFlags move(const glm::vec3& displacement, float minDistance, float elapsedTime);

    // Capsule centre.
    const glm::dvec3& position() const { return position_; }
    // Teleports the centre; no sweep. Returns true.
    bool setPosition(const glm::dvec3& position);
    // Bottom of the capsule (centre - half height - radius along up).
    glm::dvec3 footPosition() const;

    ControllerActor* actor() { return &actor_; }
    const CapsuleControllerDesc& desc() const { return desc_; }
    float radius() const { return desc_.radius; }
    float height() const { return desc_.height; }
    void* userData() const { return desc_.userData; }

    // Hands the controller back to its manager, which deletes it. Without a manager: nothing.
    void release();

private:
    struct Candidate {
        // The shape grown by the capsule: sweeping the capsule's centre against it is exact.
        RoundedBox swept;
        const RoundedBox* shape;
        // A terrain column: the only way out of the ground is up.
        bool ground;
    };
    struct Contact {
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
        bool walkable = false;
        // Hit on a rounded (capsule) shape, whose normal is a real surface slope.
        bool curved = false;
    };
    struct Pass {
        glm::vec3 position;
        ControllerCollisionFlags flags = 0;
        bool landedOnSteep = false;
        bool landedOnWalkable = false;
    };

    void gather(const glm::vec3& center, float horizontal, float above, float below);
    void pushOut(glm::vec3& center);
    bool sweep(const glm::vec3& from, const glm::vec3& direction, float maxDistance, Contact& contact) const;
    Pass run(glm::vec3 center, const glm::vec3& side, float dy, float stepOffset, float snap, float minDistance,
             bool preventClimbing) const;

    CapsuleControllerDesc desc_;
    CollisionScene& scene_;
    ControllerManager* manager_;
    ControllerActor actor_;
    glm::dvec3 position_;
    // The last move ended on the ground: the next one may step down as far as it could step up.
    bool grounded_ = false;
    // Feet height on the last walkable ground (or in the air): steep ground is only stood on
    // up to a step above it.
    float stepBase_ = 0.0f;

    std::vector<const RoundedBox*> nearby_;
    std::vector<Candidate> candidates_;
};
