#pragma once
// The in-game HUD's text, panel by panel, as plain line lists built afresh every frame.
#include "game/GameProgress.h"
#include "game/Inventory.h"
#include "hud/HudView.h"
#include "world/ObjectKind.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the debug panel reports this frame.
struct DebugPanelInfo {
    std::int32_t fps = 0;
    // The scene's scale while it follows the frame rate: "Render scale: 0.65" under the frame rate.
    std::optional<float> renderScale;
    glm::vec3 cameraPosition{0.0f};
    bool physicsCamera = true;
    // The audio manager's master volume (0 to 1); empty when there is no audio manager.
    std::optional<float> masterVolume;
    std::int32_t visibleObjectCount = 0;
    std::int32_t totalObjectCount = 0;
};

// Nearest integer, halves away from zero (-12.5 gives -13).
long roundHalfAwayFromZero(float value);

// The volume line's percentage: the master volume in steps of ten (0.1 gives 10).
long volumePercent(float masterVolume);

// "FPS", position, the controls of the active camera, the audio keys when there is audio, and
// every debug key.
std::vector<std::string> debugPanelLines(const DebugPanelInfo& info);

// "Inventory (Nx)" with N the number of items, then "- Name" per kind held, in the inventory's order.
std::vector<std::string> inventoryLines(const Inventory& inventory);

// "Task:" and the first objective still open, in the order key, power, house.
std::vector<std::string> taskLines(const GameProgress& progress);

// What clicking the targeted object would do; empty when clicking it does nothing now. With the
// gamepad in use the prompt names its A button ("Press A to pick up key") instead of the click.
std::vector<std::string> promptLines(ObjectKind kind, const Inventory& inventory, const GameProgress& progress,
                                     InputDevice device = InputDevice::KeyboardMouse);
