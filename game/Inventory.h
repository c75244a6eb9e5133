#pragma once
// What the player carries: a count per object kind. In this game only the key ever enters it.
#include "world/ObjectKind.h"

#include <unordered_map>

class Inventory {
public:
    void add(ObjectKind kind);
    bool has(ObjectKind kind) const;
    void clear();
    // The HUD lists these in the map's own order.
    const std::unordered_map<ObjectKind, int>& items() const { return counts_; }

private:
    std::unordered_map<ObjectKind, int> counts_;
};

// The player's inventory; nullptr until start-up creates it and after shutdown.
extern Inventory* gInventory;
