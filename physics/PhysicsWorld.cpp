/*
 * Builds the physics objects in order of dependency and tears them down again, while free
 * functions reach them through the global pointers. A step does nothing until a scene is
 * published.
 */
#include "physics/PhysicsWorld.h"

#include "core/Console.h"

#include <new>

// These must be defined outside the class because each Published member is bound to one of them.
PhysicsFoundation* gFoundation = nullptr;
DebuggerLink* gDebuggerLink = nullptr;
PhysicsSdk* gPhysics = nullptr;
CollisionScene* gScene = nullptr;
ControllerManager* gControllerManager = nullptr;
PhysicsMaterial* gDefaultMaterial = nullptr;

namespace {
// Where a visual debugger listens, and how long start-up waits for it.
constexpr const char* kDebuggerHost = "127.0.0.1";
constexpr int kDebuggerPort = 5425;
constexpr int kDebuggerTimeoutMs = 10;
}  // namespace

bool PhysicsWorld::create() {
    foundation_ = PhysicsFoundation::create(PhysicsFoundation::kVersion);
    if (!foundation_) {
        logErr("PxCreateFoundation failed!");
        return false;
    }

    // Without a debugger listening the game runs as usual: the result is not examined.
    debuggerLink_ = std::make_unique<DebuggerLink>();
    debuggerLink_->connect(kDebuggerHost, kDebuggerPort, kDebuggerTimeoutMs);

    physics_ = PhysicsSdk::create(foundation_.get(), ToleranceScale{1.0f, 10.0f}, true, debuggerLink_.get());
    if (!physics_) {
        logErr("PxCreatePhysics failed!");
        return false;
    }

    scene_ = physics_->createScene(glm::vec3(0.0f, -9.81f, 0.0f));
    if (!scene_) {
        logErr("createScene failed!");
        return false;
    }

    // With nothrow, a failed allocation of the manager object yields a null pointer that the next
    // check reports, instead of an exception.
    controllerManager_ = std::unique_ptr<ControllerManager>(new (std::nothrow) ControllerManager(*scene_, false));
    if (!controllerManager_) {
        logErr("PxCreateControllerManager failed!");
        return false;
    }

    defaultMaterial_ = physics_->createMaterial(0.5f, 0.5f, 0.1f);
    return true;
}

void PhysicsWorld::release() {
    // The manager goes first because it holds a reference to the scene and owns the controllers
    // built with it. The foundation goes last, which lets a later create succeed.
    controllerManager_.reset();
    scene_.reset();
    defaultMaterial_.reset();
    physics_.reset();
    debuggerLink_.reset();
    foundation_.reset();
}

void stepPhysics(float dt) {
    if (!gScene) return;
    gScene->simulate(dt);
    gScene->fetchResults(true);
}
