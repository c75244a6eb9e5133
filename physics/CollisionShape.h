#pragma once
// One collision shape of a static actor: a box, or a capsule lying along its own x axis, turned
// about y by its yaw (radians) so that it can follow the object it stands for.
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

    // Offset from the actor's position, in world axes (the yaw turns the shape about its own centre).
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }

    // Turn about y in radians, as glm::rotate about (0, 1, 0); 0 leaves the shape along the world axes.
    float yaw() const { return yaw_; }
    void setYaw(float radians) { yaw_ = radians; }

    // Half size of the world axis-aligned bounds around the shape's centre, its yaw included.
    glm::vec3 boundsHalfExtents() const;

private:
    Type type_ = Type::Box;
    glm::vec3 halfExtents_{0.0f};
    float radius_ = 0.0f;
    float halfHeight_ = 0.0f;
    glm::vec3 localPosition_{0.0f};
    float yaw_ = 0.0f;
    const PhysicsMaterial* material_ = nullptr;
};
