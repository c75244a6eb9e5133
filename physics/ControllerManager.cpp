/*
 * Keeps the controllers in a list of owning pointers and hands out raw ones, which stay usable
 * until releaseController is called for them or the manager is destroyed.
 */
#include "physics/ControllerManager.h"

#include <algorithm>

ControllerManager::ControllerManager(CollisionScene& scene, bool lockingEnabled)
    : scene_(scene), lockingEnabled_(lockingEnabled) {}

ControllerManager::~ControllerManager() = default;

CapsuleController* ControllerManager::createController(const CapsuleControllerDesc& desc) {
    if (!desc.isValid()) return nullptr;
    // Growing the vector moves only the owning pointers, so addresses handed out earlier stay
    // good.
    controllers_.push_back(std::make_unique<CapsuleController>(desc, scene_, this));
    return controllers_.back().get();
}

void ControllerManager::releaseController(CapsuleController* controller) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(),
                           [&](const auto& c) { return c.get() == controller; });
    if (it != controllers_.end()) controllers_.erase(it);
}
