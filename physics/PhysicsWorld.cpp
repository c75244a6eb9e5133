#include "physics/PhysicsWorld.h"

#include <new>

#include "core/Console.h"
#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"
#include "physics/DebuggerLink.h"
#include "physics/PhysicsFoundation.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsSdk.h"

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

bool initPhysics() {
    gFoundation = PhysicsFoundation::create(PhysicsFoundation::kVersion).release();
    if (!gFoundation) {
        logErr("PxCreateFoundation failed!");
        return false;
    }

    // Without a debugger listening the game runs as usual: the result is not examined.
    gDebuggerLink = new DebuggerLink();
    gDebuggerLink->connect(kDebuggerHost, kDebuggerPort, kDebuggerTimeoutMs);

    gPhysics = PhysicsSdk::create(gFoundation, ToleranceScale{1.0f, 10.0f}, true, gDebuggerLink).release();
    if (!gPhysics) {
        logErr("PxCreatePhysics failed!");
        return false;
    }

    gScene = gPhysics->createScene(glm::vec3(0.0f, -9.81f, 0.0f)).release();
    if (!gScene) {
        logErr("createScene failed!");
        return false;
    }

    gControllerManager = new (std::nothrow) ControllerManager(*gScene, false);
    if (!gControllerManager) {
        logErr("PxCreateControllerManager failed!");
        return false;
    }

    gDefaultMaterial = gPhysics->createMaterial(0.5f, 0.5f, 0.1f).release();
    return true;
}

void releasePhysics() {
    delete gControllerManager;
    gControllerManager = nullptr;
    delete gScene;
    gScene = nullptr;
    delete gDefaultMaterial;
    gDefaultMaterial = nullptr;
    delete gPhysics;
    gPhysics = nullptr;
    delete gDebuggerLink;
    gDebuggerLink = nullptr;
    delete gFoundation;
    gFoundation = nullptr;
}

void stepPhysics(float dt) {
    if (!gScene) return;
    gScene->simulate(dt);
    gScene->fetchResults(true);
}
