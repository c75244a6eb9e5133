#pragma once
// Creates and owns the character controllers that walk in one collision scene.
#include <memory>
#include <vector>

#include "physics/CapsuleController.h"

class CollisionScene;

class ControllerManager {
public:
    ControllerManager(CollisionScene& scene, bool lockingEnabled);
    ~ControllerManager();
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // A new controller, or nullptr when the descriptor is not valid.
    CapsuleController* createController(const CapsuleControllerDesc& desc);
    // Deletes the controller; unknown pointers are ignored.
    void releaseController(CapsuleController* controller);
    std::size_t controllerCount() const { return controllers_.size(); }

    CollisionScene& scene() { return scene_; }
    bool lockingEnabled() const { return lockingEnabled_; }

private:
    CollisionScene& scene_;
    bool lockingEnabled_;
    std::vector<std::unique_ptr<CapsuleController>> controllers_;
};
