#pragma once
// Surface coefficients shared by every shape and the player's controller. The controller does
// not bounce or rub, so the values are carried for completeness, not used in movement.
struct PhysicsMaterial {
    float staticFriction = 0.5f;
    float dynamicFriction = 0.5f;
    float restitution = 0.1f;
};
