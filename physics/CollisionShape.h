#pragma once
// One axis-aligned collision shape of a static actor: a box, or a capsule lying along x.
// Shapes never rotate: the object's own rotation and scale do not reach its collider.
#include <glm/vec3.hpp>

struct PhysicsMaterial;

class CollisionShape {
public:
    enum class Type { Box, Capsule };

    // A box with the given half extents.
    static CollisionShape box(const glm::vec3& halfExtents, const PhysicsMaterial* material);
    // A capsule whose segment runs along x from -halfHeight to +halfHeight, rounded by radius.
    static CollisionShape capsule(float radius, float halfHeight, const PhysicsMaterial* material);

    Type type() const { return type_; }
    const glm::vec3& halfExtents() const { return halfExtents_; }
    float radius() const { return radius_; }
    float halfHeight() const { return halfHeight_; }
    const PhysicsMaterial* material() const { return material_; }

    // Offset from the actor's position; the rotation is always the identity.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }

    // Half size of the axis-aligned bounds around the shape's centre.
    glm::vec3 boundsHalfExtents() const;

private:
    Type type_ = Type::Box;
    glm::vec3 halfExtents_{0.0f};
    float radius_ = 0.0f;
    float halfHeight_ = 0.0f;
    glm::vec3 localPosition_{0.0f};
    const PhysicsMaterial* material_ = nullptr;
};
