/*
 * Holds the rules for using objects and applies them: interact asks canInteract first, then
 * changes the progress, the inventory and the object list. The rules give the order key, power,
 * house.
 */
#include "game/Interaction.h"

bool canInteract(ObjectKind kind, const Inventory& inventory, const GameProgress& progress) {
    switch (kind) {
        case ObjectKind::House:
            // The key is only looked for, not used up, so the one that started the power plant
            // also opens the house.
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

InteractionOutcome interact(std::int32_t target, std::vector<SceneObject>& objects, Inventory& inventory,
                            GameProgress& progress) {
    InteractionOutcome outcome;
    // The negative test must come first, since the cast would turn -1 into a huge index.
    if (target < 0 || static_cast<std::size_t>(target) >= objects.size()) return outcome;
    const ObjectKind kind = objects[target].kind;
    if (!canInteract(kind, inventory, progress)) return outcome;

    outcome.used = true;
    // Copied before the switch, because erasing the object below would leave another one, or none,
    // at this index.
    outcome.flashPosition = objects[target].worldCenter;

    switch (kind) {
        case ObjectKind::House:
            progress.complete(Objective::HouseEntered);
            outcome.message = "Entered house!";
            break;
        case ObjectKind::PowerPlant:
            progress.complete(Objective::PowerActivated);
            outcome.message = "Power activated!";
            outcome.powerActivated = true;
            break;
        // canInteract has already turned the other kinds away, so only a Key or a Gloamer gets
        // here.
        default:
            if (kind == ObjectKind::Key) progress.complete(Objective::KeyFound);
            inventory.add(kind);
            outcome.message = "Picked up: " + objectKindName(kind);
            objects.erase(objects.begin() + target);
            outcome.removed = true;
            break;
    }
    return outcome;
}
