#pragma once
// Turning clicks into progress: which targets can be used now, and what using one does.
#include "game/GameProgress.h"
#include "game/Inventory.h"
#include "world/ObjectKind.h"
#include "world/SceneObject.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Whether clicking an object of this kind does something now. The power plant needs the key;
// the house needs the key and the power, and only until it has been entered; the key always.
bool canInteract(ObjectKind kind, const Inventory& inventory, const GameProgress& progress);
// The same for the game's own inventory and progress (outline and HUD prompt); false before they exist.
bool canInteractNow(ObjectKind kind);

// The pickup sound's volume, played for every used object.
inline constexpr float pickupVolume = 0.5f;
// How long an interaction's message stays on screen, in seconds.
inline constexpr float interactionMessageSeconds = 2.0f;

// What a click did, for the caller to light up and sound: nothing, or the object used, where it
// stood (the pickup flash goes there), the HUD message it gives and whether the street lamps came on.
struct InteractionOutcome {
    bool used = false;
    std::string message;
    glm::vec3 flashPosition{0.0f};
    bool powerActivated = false;
    // The object was picked up and left the list: later indices moved down by one.
    bool removed = false;
};

// A click on objects[target]: when it can be used now, completes its objective and fills the
// inventory (picked-up objects leave the list). The caller plays the pickup sound and shows the
// message. A target of -1 or past the list does nothing.
InteractionOutcome interact(std::int32_t target, std::vector<SceneObject>& objects, Inventory& inventory,
                            GameProgress& progress);
