/*
 * Keeps one counter per kind; a kind with no entry reads as not carried.
 */
#include "game/Inventory.h"

Inventory* gInventory = nullptr;

void Inventory::add(ObjectKind kind) { ++counts_[kind]; }

bool Inventory::has(ObjectKind kind) const {
    auto it = counts_.find(kind);
    return it != counts_.end() && it->second != 0;
}

void Inventory::clear() { counts_.clear(); }
