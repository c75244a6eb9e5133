#pragma once
// Turning clicks into progress: which targets can be used now, and what using one does.
#include "game/GameProgress.h"
#include "game/Inventory.h"
#include "world/ObjectKind.h"
#include "world/SceneObject.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

// Whether clicking an object of this kind does something now. The power plant needs the key;
// the house needs the key and the power, and only until it has been entered; the key always.
bool canInteract(ObjectKind kind, const Inventory& inventory, const GameProgress& progress);
// The same for the game's own inventory and progress (outline and HUD prompt); false before they exist.
bool canInteractNow(ObjectKind kind);

// What a click did, for the caller to light up: nothing, or the object used, where it stood
// (the pickup flash goes there) and whether the street lamps came on.
struct InteractionOutcome {
    bool used = false;
    glm::vec3 flashPosition{0.0f};
    bool powerActivated = false;
    // The object was picked up and left the list: later indices moved down by one.
    bool removed = false;
};

// A click on objects[target]: when it can be used now, completes its objective, fills the
// inventory (picked-up objects leave the list), plays the pickup sound and sets the HUD message.
// A target of -1 or past the list does nothing.
InteractionOutcome interact(std::int32_t target, std::vector<SceneObject>& objects, Inventory& inventory,
                            GameProgress& progress);
