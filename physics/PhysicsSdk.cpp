/*
 * Checks the inputs and builds the SDK object, scenes and materials, handing each to the caller as
 * an owning pointer. The foundation is only tested for presence, while the debugger pointer is
 * stored without ownership.
 */
#include "physics/PhysicsSdk.h"

#include <cmath>

#include "physics/CollisionScene.h"
#include "physics/PhysicsMaterial.h"

std::unique_ptr<PhysicsSdk> PhysicsSdk::create(PhysicsFoundation* foundation, const ToleranceScale& scale,
                                               bool trackAllocations, DebuggerLink* debugger) {
    // Written as "not greater than zero" so that NaN, which fails every ordered comparison, is
    // refused along with zero and negatives.
    if (!foundation || !(scale.length > 0.0f) || !(scale.speed > 0.0f)) return nullptr;
    return std::unique_ptr<PhysicsSdk>(new PhysicsSdk(scale, trackAllocations, debugger));
}

std::unique_ptr<CollisionScene> PhysicsSdk::createScene(const glm::vec3& gravity) const {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) return nullptr;
    return std::make_unique<CollisionScene>(gravity);
}

std::unique_ptr<PhysicsMaterial> PhysicsSdk::createMaterial(float staticFriction, float dynamicFriction,
                                                           float restitution) const {
    auto m = std::make_unique<PhysicsMaterial>();
    m->staticFriction = staticFriction;
    m->dynamicFriction = dynamicFriction;
    m->restitution = restitution;
    return m;
}
