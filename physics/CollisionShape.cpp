#include "physics/CollisionShape.h"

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
    if (type_ == Type::Box) return halfExtents_;
    return glm::vec3(halfHeight_ + radius_, radius_, radius_);
}
