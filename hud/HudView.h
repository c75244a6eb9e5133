#pragma once
// What the in-game HUD reads from the rest of the game in one frame. The main loop fills it from
// the running game; tests fill it by hand.
#include "game/GameProgress.h"
#include "game/Inventory.h"

#include <cstdint>
#include <optional>
#include <string>

class AudioManager;

// The device the player used last: prompts name its buttons ("Click to ...", "Press A to ...").
enum class InputDevice { KeyboardMouse, Gamepad };

struct HudView {
    bool debugMode = false;
    bool physicsCamera = true;
    // Index of the targeted scene object, -1 for none.
    std::int32_t targetIndex = -1;
    // Each may be missing: its panel or lines are then left out.
    const AudioManager* audio = nullptr;
    const Inventory* inventory = nullptr;
    const GameProgress* progress = nullptr;
    // The frame rate the debug panel shows, sampled by the update (FrameRateSampler).
    std::int32_t displayedFps = 0;
    std::int32_t totalObjectCount = 0;
    std::int32_t visibleObjectCount = 0;
    // The scene's scale while it follows the frame rate; empty when it is fixed.
    std::optional<float> renderScale;
    // The transient message as the frame's update left it. Skipped when null.
    const std::string* message = nullptr;
    // The distortion overlay's alpha the frame's update worked out, drawn last; 0 draws none.
    float distortionAlpha = 0.0f;
    // With reduced flashing: the overlay's slow sideways drift (texture widths) instead of the
    // per-frame jitter; empty for the jitter.
    std::optional<float> distortionDrift;
    // Whose buttons the interaction prompt names.
    InputDevice promptDevice = InputDevice::KeyboardMouse;
};
