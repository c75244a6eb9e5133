#pragma once
// The playing frame's fixed simulation steps with the player's held movement keys.
class PhysXPlayerCamera;
class PlayerCamera;

// The movement keys held during a frame.
struct MovementKeys {
    bool forward = false;   // W
    bool backward = false;  // S
    bool left = false;      // A
    bool right = false;     // D

    bool any() const { return forward || backward || left || right; }
};

// W, S, A, D in this order: each sets the horizontal velocity, so the last one held wins.
void applyMovementKeys(PlayerCamera& player, const MovementKeys& keys, float dt);

// `steps` fixed steps of the physics scene. Before each, the held keys set the player's horizontal
// velocity again, so the walking speed does not depend on the frame rate (each step decays it);
// then the scene steps and the player's controller moves. No player: only the scene steps.
void runFixedSteps(int steps, PhysXPlayerCamera* player, const MovementKeys& keys);
