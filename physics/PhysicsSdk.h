#pragma once
// The physics object made on the foundation: it knows the world's scale and makes the scene,
// the materials and the shapes' actors.
#include <memory>

#include <glm/vec3.hpp>

class CollisionScene;
class DebuggerLink;
class PhysicsFoundation;
struct PhysicsMaterial;

// Typical object size (units) and speed (units per second) of the world.
struct ToleranceScale {
    float length = 1.0f;
    float speed = 10.0f;
};

class PhysicsSdk {
public:
    // nullptr without a foundation or with a scale that is not positive.
    static std::unique_ptr<PhysicsSdk> create(PhysicsFoundation* foundation, const ToleranceScale& scale,
                                              bool trackAllocations, DebuggerLink* debugger);

    const ToleranceScale& toleranceScale() const { return scale_; }
    bool tracksAllocations() const { return trackAllocations_; }
    DebuggerLink* debugger() const { return debugger_; }

    // nullptr when the gravity is not a finite vector.
    std::unique_ptr<CollisionScene> createScene(const glm::vec3& gravity) const;
    std::unique_ptr<PhysicsMaterial> createMaterial(float staticFriction, float dynamicFriction,
                                                    float restitution) const;

private:
    PhysicsSdk(const ToleranceScale& scale, bool trackAllocations, DebuggerLink* debugger)
        : scale_(scale), trackAllocations_(trackAllocations), debugger_(debugger) {}

    ToleranceScale scale_;
    bool trackAllocations_;
    DebuggerLink* debugger_;
};
