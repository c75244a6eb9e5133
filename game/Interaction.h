#pragma once
// Turning clicks into progress: which targets can be used now, and the mouse-button handler.
#include "game/GameProgress.h"
#include "game/Inventory.h"
#include "world/ObjectKind.h"

// Whether clicking an object of this kind does something now. The power plant needs the key;
// the house needs the key and the power, and only until it has been entered; the key always.
bool canInteract(ObjectKind kind, const Inventory& inventory, const GameProgress& progress);
// The same for the game's own inventory and progress (outline and HUD prompt); false before they exist.
bool canInteractNow(ObjectKind kind);

// The window's mouse-button handler (GLFW button and action codes). Only acts while playing:
// keeps the held-button flags and uses the current target on a left press.
void onMouseButton(int button, int action);
