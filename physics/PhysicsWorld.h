#pragma once
// The game's physics objects. One PhysicsWorld owns them (the run's AppContext); each is also
// published through its process-wide pointer while it lives, nullptr otherwise.
#include "core/Published.h"

#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"
#include "physics/DebuggerLink.h"
#include "physics/PhysicsFoundation.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsSdk.h"

extern PhysicsFoundation* gFoundation;
extern DebuggerLink* gDebuggerLink;
extern PhysicsSdk* gPhysics;
extern CollisionScene* gScene;
extern ControllerManager* gControllerManager;
extern PhysicsMaterial* gDefaultMaterial;

class PhysicsWorld {
public:
    PhysicsWorld() = default;
    // Releases what exists, in release's order.
    ~PhysicsWorld() { release(); }
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Creates foundation, debugger link, physics, scene (gravity (0, -9.81, 0)), controller
    // manager and default material. On the first failure prints its line on standard error and
    // returns false, keeping what was created (release takes it).
    bool create();
    // Releases controller manager, scene, default material, physics, debugger link and foundation,
    // in this order, clearing each pointer. Release the player camera's controller first. Harmless
    // when nothing exists.
    void release();
    bool exists() const { return static_cast<bool>(foundation_); }

private:
    Published<PhysicsFoundation> foundation_{gFoundation};
    Published<DebuggerLink> debuggerLink_{gDebuggerLink};
    Published<PhysicsSdk> physics_{gPhysics};
    Published<CollisionScene> scene_{gScene};
    Published<ControllerManager> controllerManager_{gControllerManager};
    Published<PhysicsMaterial> defaultMaterial_{gDefaultMaterial};
};

// One fixed step of the game's scene (gScene): simulate dt, then wait for the results.
void stepPhysics(float dt);
