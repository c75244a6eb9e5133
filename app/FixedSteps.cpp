/*
 * Advances the simulation in equal slices of physicsStep, applying one snapshot of the held keys
 * to every slice. A step count of zero or less does nothing, so held keys have no effect then.
 */
#include "app/FixedSteps.h"

#include "app/LoopTiming.h"
#include "physics/PhysicsWorld.h"
#include "physics/PhysXPlayerCamera.h"

void applyMovementKeys(PlayerCamera& player, const MovementKeys& keys, float dt) {
    if (keys.forward) player.moveForward(dt);
    if (keys.backward) player.moveBackward(dt);
    if (keys.left) player.moveLeft(dt);
    if (keys.right) player.moveRight(dt);
}

void runFixedSteps(int steps, PhysXPlayerCamera* player, const MovementKeys& keys) {
    for (int i = 0; i < steps; ++i) {
        if (player) applyMovementKeys(*player, keys, physicsStep);
        stepPhysics(physicsStep);
        if (player) player->stepController(physicsStep);
    }
}
