#include "game/Interaction.h"

#include "app/GameState.h"
#include "app/RuntimeFlags.h"
#include "audio/AudioManager.h"
#include "game/HudMessage.h"
#include "render/SceneLights.h"
#include "render/gl.h"
#include "world/SceneObject.h"

namespace {
// How long an interaction's message stays on screen, in seconds.
constexpr float kMessageSeconds = 2.0f;
// The pickup flash's length in seconds, and the pickup sound's volume.
constexpr float kPickupFlashSeconds = 0.5f;
constexpr float kPickupVolume = 0.5f;
}  // namespace

bool canInteract(ObjectKind kind, const Inventory& inventory, const GameProgress& progress) {
    switch (kind) {
        case ObjectKind::House:
            return inventory.has(ObjectKind::Key) && progress.isDone(Objective::PowerActivated) &&
                   !progress.isDone(Objective::HouseEntered);
        case ObjectKind::PowerPlant:
            return inventory.has(ObjectKind::Key) && !progress.isDone(Objective::PowerActivated);
        case ObjectKind::Key:
        case ObjectKind::Gloamer:
            return true;
        default:
            return false;
    }
}

bool canInteractNow(ObjectKind kind) {
    return gInventory && gGameProgress && canInteract(kind, *gInventory, *gGameProgress);
}

void onMouseButton(int button, int action) {
    if (gameState != GameState::Playing) return;
    bool pressed = action == GLFW_PRESS;
    if (button == GLFW_MOUSE_BUTTON_RIGHT) {
        flags.rightMouseDown = pressed;
        return;
    }
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    flags.leftMouseDown = pressed;

    std::int32_t index = flags.targetIndex;
    if (!pressed || index < 0 || static_cast<std::size_t>(index) >= sceneObjects.size()) return;
    ObjectKind kind = sceneObjects[index].kind;
    if (!canInteractNow(kind)) return;

    pickupLightPosition = sceneObjects[index].worldCenter;
    pickupLightTimer = kPickupFlashSeconds;
    if (gAudioManager) gAudioManager->playPickup(kPickupVolume);

    switch (kind) {
        case ObjectKind::House:
            gGameProgress->complete(Objective::HouseEntered);
            hudMessage = "Entered house!";
            break;
        case ObjectKind::PowerPlant:
            gGameProgress->complete(Objective::PowerActivated);
            hudMessage = "Power activated!";
            // The street lamps stay lit for the rest of the game.
            streetLampLight.enabled = true;
            break;
        default:
            if (kind == ObjectKind::Key) gGameProgress->complete(Objective::KeyFound);
            gInventory->add(kind);
            hudMessage = "Picked up: " + objectKindName(kind);
            // Later objects move down one index; the target is picked afresh next frame.
            sceneObjects.erase(sceneObjects.begin() + index);
            flags.targetIndex = -1;
            break;
    }
    hudMessageTimer = kMessageSeconds;
}
