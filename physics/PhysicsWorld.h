#pragma once
// The game's physics objects, one process-wide pointer each, created by initPhysics in this
// order and released by releasePhysics in the reverse one. Each is nullptr while it does not exist.
class CollisionScene;
class ControllerManager;
class DebuggerLink;
class PhysicsFoundation;
class PhysicsSdk;
struct PhysicsMaterial;

extern PhysicsFoundation* gFoundation;
extern DebuggerLink* gDebuggerLink;
extern PhysicsSdk* gPhysics;
extern CollisionScene* gScene;
extern ControllerManager* gControllerManager;
extern PhysicsMaterial* gDefaultMaterial;

// Creates foundation, debugger link, physics, scene (gravity (0, -9.81, 0)), controller
// manager and default material. On the first failure prints its line on standard error and
// returns false, keeping what was created.
bool initPhysics();
// Releases controller manager, scene, default material, physics, debugger link and foundation,
// in this order, clearing each pointer. Delete the player camera first.
void releasePhysics();
// One fixed step of the scene: simulate dt, then wait for the results.
void stepPhysics(float dt);
