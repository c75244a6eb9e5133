/*
 * Enforces a single foundation with a file-wide flag: create sets it and the destructor clears it,
 * so a new one can follow a release.
 */
#include "physics/PhysicsFoundation.h"

namespace {
bool foundationAlive = false;
}  // namespace

std::unique_ptr<PhysicsFoundation> PhysicsFoundation::create(std::uint32_t version) {
    if (version != kVersion || foundationAlive) return nullptr;
    foundationAlive = true;
    return std::unique_ptr<PhysicsFoundation>(new PhysicsFoundation());
}

PhysicsFoundation::~PhysicsFoundation() { foundationAlive = false; }

bool PhysicsFoundation::exists() { return foundationAlive; }
