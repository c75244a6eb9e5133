#pragma once
// A small hand-built collision world with the player's capsule in it, stepped like the game:
// gravity only while airborne, vertical speed capped at 15, fixed 1/60 s moves.
#include <algorithm>
#include <memory>

#include <glm/vec3.hpp>

#include "physics/CapsuleController.h"
#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"
#include "physics/PhysicsMaterial.h"
#include "physics/StaticActor.h"

struct TestWorld {
    static constexpr float dt = 1.0f / 60.0f;

    CollisionScene scene{glm::vec3(0.0f, -9.81f, 0.0f)};
    ControllerManager manager{scene, false};
    PhysicsMaterial material;
    CapsuleController* player = nullptr;
    float verticalSpeed = 0.0f;
    bool onGround = false;

    // The player's capsule as the game creates it, centred at start.
    explicit TestWorld(const glm::vec3& start) {
        CapsuleControllerDesc d;
        d.position = glm::dvec3(start);
        d.slopeLimit = 0.707f;
        d.contactOffset = 0.1f;
        d.stepOffset = 0.5f;
        d.radius = 0.4f;
        d.height = 0.4f;
        d.material = &material;
        player = manager.createController(d);
    }

    void box(const glm::vec3& center, const glm::vec3& halfExtents) {
        auto a = std::make_unique<StaticActor>(center);
        a->attachShape(CollisionShape::box(halfExtents, &material));
        scene.addActor(std::move(a));
    }
    // A wide floor whose top is at y = top.
    void floor(float top) { box({0.0f, top - 0.5f, 0.0f}, {60.0f, 0.5f, 60.0f}); }

    // One fixed step at the given horizontal velocity; returns the collision flags.
    ControllerCollisionFlags step(const glm::vec3& horizontalVelocity) {
        if (!onGround) verticalSpeed += -9.81f * dt;
        verticalSpeed = std::clamp(verticalSpeed, -15.0f, 15.0f);
        glm::vec3 v(horizontalVelocity.x, verticalSpeed, horizontalVelocity.z);
        ControllerCollisionFlags f = player->move(v * dt, 0.001f, dt);
        onGround = (f & CollisionDown) != 0;
        if (onGround) verticalSpeed = 0.0f;
        return f;
    }
    glm::vec3 position() const { return glm::vec3(player->position()); }
    float feet() const { return static_cast<float>(player->footPosition().y); }
};
