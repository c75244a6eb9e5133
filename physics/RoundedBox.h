#pragma once
// A box rounded by a radius: the shape a capsule sweep reduces to. Static shapes may be turned
// about y only and the controller's capsule stands along y, so sweeping the capsule against a
// shape is casting its centre against the shape grown by the capsule (Minkowski sum), worked out
// in the shape's own turned frame.
#include <glm/vec3.hpp>

// Which part of the rounded box a sweep touched first.
enum class HitFeature { Face, Edge, Corner };

struct RoundedBox {
    glm::vec3 center{0.0f};
    // Half extents of the inner box; an axis may be 0 (a flat box or a segment).
    glm::vec3 halfExtents{0.0f};
    float radius = 0.0f;
    // The turn about y (cosine and sine of the angle, as glm::rotate about (0, 1, 0)) taking the
    // box's own axes to the world's.
    float yawCos = 1.0f;
    float yawSin = 0.0f;
};

// Half size of the world axis-aligned bounds around the shape's centre, turn and radius included.
glm::vec3 worldHalfExtents(const RoundedBox& box);

struct SweepHit {
    // Distance travelled along the unit direction before touching.
    float distance = 0.0f;
    // Unit normal of the rounded surface at the contact, pointing away from the shape.
    glm::vec3 normal{0.0f};
    HitFeature feature = HitFeature::Face;
    // The point of the inner box nearest to the swept centre at the contact.
    glm::vec3 innerPoint{0.0f};
};

// Casts origin along the unit direction for at most maxDistance. A start inside (or on) the
// shape counts as a hit at distance 0 only when the direction leads further in.
bool sweepRoundedBox(const RoundedBox& box, const glm::vec3& origin, const glm::vec3& direction,
                     float maxDistance, SweepHit& hit);

// When point lies inside the shape: how far, and along which unit direction, it must move to
// leave it by the shortest way.
bool penetrationRoundedBox(const RoundedBox& box, const glm::vec3& point, float& depth, glm::vec3& direction);
