#pragma once
// Everything a capsule character controller is created from.
#include <glm/vec3.hpp>
#include <glm/ext/vector_double3.hpp>

struct PhysicsMaterial;

// What happens on ground steeper than the slope limit. Both modes keep the player from climbing
// it; forced sliding down such ground is not modelled (the game does not ask for it).
enum class NonWalkableMode { PreventClimbing, PreventClimbingAndForceSliding };
// How the capsule takes steps (kept for completeness: both climb the same way here).
enum class CapsuleClimbingMode { Easy, Constrained };

struct CapsuleControllerDesc {
    // Centre of the capsule.
    glm::dvec3 position{0.0};
    // Only (0, 1, 0) is supported: the static shapes are axis-aligned with y up.
    glm::vec3 upDirection{0.0f, 1.0f, 0.0f};
    // Cosine of the steepest walkable slope.
    float slopeLimit = 0.707f;
    float invisibleWallHeight = 0.0f;
    float maxJumpHeight = 0.0f;
    // Skin kept between the capsule and what it touches.
    float contactOffset = 0.1f;
    // Tallest ledge walked up (and down) without jumping.
    float stepOffset = 0.5f;
    float density = 10.0f;
    float scaleCoeff = 0.8f;
    float volumeGrowth = 1.5f;
    NonWalkableMode nonWalkableMode = NonWalkableMode::PreventClimbing;
    const PhysicsMaterial* material = nullptr;
    bool registerDeletionListener = true;
    void* userData = nullptr;
    float radius = 0.5f;
    // Height of the cylinder between the two caps.
    float height = 1.0f;
    CapsuleClimbingMode climbingMode = CapsuleClimbingMode::Easy;

    // Positive sizes, a material, an up direction of (0, 1, 0) and a slope limit within [0, 1].
    bool isValid() const;
};
