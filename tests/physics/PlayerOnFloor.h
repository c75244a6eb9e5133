#pragma once
// The game's player camera on its capsule controller, standing at the origin on a wide floor whose
// top is at y = 0 (settled by ten fixed steps).
#include "physics/CapsuleController.h"
#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"
#include "physics/PhysXPlayerCamera.h"
#include "physics/PhysicsMaterial.h"

#include <memory>

struct PlayerOnFloor {
    CollisionScene scene{glm::vec3(0, -9.81f, 0)};
    ControllerManager manager{scene, false};
    PhysicsMaterial material;
    PhysXPlayerCamera player{45.0f, 1.0f, 0.1f, 100.0f, &manager, &material};

    PlayerOnFloor() {
        auto a = std::make_unique<StaticActor>(glm::vec3(0, -0.5f, 0));
        a->attachShape(CollisionShape::box({100, 0.5f, 100}, &material));
        scene.addActor(std::move(a));
        player.setPosition({0, 0.7f, 0});
        for (int i = 0; i < 10; ++i) player.stepController(1.0f / 60.0f);
    }
    glm::vec3 center() const { return glm::vec3(player.controller()->position()); }
};
