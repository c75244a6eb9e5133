/*
 * Makes boxes and capsules as one value type; each factory fills in the sizes its type uses and
 * leaves the rest at zero.
 */
#include "physics/CollisionShape.h"

#include <cmath>

CollisionShape CollisionShape::box(const glm::vec3& halfExtents, const PhysicsMaterial* material) {
    CollisionShape s;
    s.type_ = Type::Box;
    s.halfExtents_ = halfExtents;
    s.material_ = material;
    return s;
}

CollisionShape CollisionShape::capsule(float radius, float halfHeight, const PhysicsMaterial* material) {
    CollisionShape s;
    s.type_ = Type::Capsule;
    s.radius_ = radius;
    s.halfHeight_ = halfHeight;
    s.material_ = material;
    return s;
}

glm::vec3 CollisionShape::boundsHalfExtents() const {
    glm::vec3 h = type_ == Type::Box ? halfExtents_ : glm::vec3(halfHeight_ + radius_, radius_, radius_);
    const float c = std::fabs(std::cos(yaw_)), s = std::fabs(std::sin(yaw_));
    // At a quarter turn c is 0 and s is 1, so half extents (2, 1, 1) become (1, 1, 2).
    return glm::vec3(c * h.x + s * h.z, h.y, s * h.x + c * h.z);
}
