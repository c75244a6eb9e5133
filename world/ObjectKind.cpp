#include "world/ObjectKind.h"

std::string objectKindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Tree: return "Tree";
    case ObjectKind::Bush1: return "Bush 1";
    case ObjectKind::Bush2: return "Bush 2";
    case ObjectKind::Flower: return "Flower";
    case ObjectKind::Grass1: return "Grass 1";
    case ObjectKind::Grass2: return "Grass 2";
    case ObjectKind::Rock1: return "Rock 1";
    case ObjectKind::Rock2: return "Rock 2";
    case ObjectKind::Pebbles: return "Pebbles";
    case ObjectKind::House: return "House";
    case ObjectKind::PowerPlant: return "Power Plant";
    case ObjectKind::Gloamer: return "Gloamer";
    case ObjectKind::Key: return "Key";
    case ObjectKind::StreetLamp: return "Street Lamp";
    case ObjectKind::StreetLamp2: return "Street Lamp 2";
    case ObjectKind::BrickWall: return "Brick Wall";
    }
    return "Unknown";
}

float objectKindRadius(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Tree: return 1.5f;
    case ObjectKind::Bush1:
    case ObjectKind::Bush2: return 1.0f;
    case ObjectKind::Flower:
    case ObjectKind::Grass1:
    case ObjectKind::Grass2: return 0.5f;
    case ObjectKind::Rock1:
    case ObjectKind::Rock2: return 2.0f;
    case ObjectKind::Pebbles: return 0.3f;
    case ObjectKind::House: return 8.0f;
    case ObjectKind::PowerPlant: return 4.0f;
    case ObjectKind::Gloamer: return 1.5f;
    case ObjectKind::Key: return 0.5f;
    case ObjectKind::StreetLamp:
    case ObjectKind::StreetLamp2:
    case ObjectKind::BrickWall: return 1.0f;
    }
    return 1.0f;
}

bool objectKindIsSolid(ObjectKind kind) {
    switch (kind) {
    // Closed, or open only where another part of the model covers the gap (the canopy tiers round
    // the trunk, the grass stalks' hair-thin ends); flat leaves, blades and the brick wall have a
    // face for each side. The house and the power plant are closed all round above their footing
    // and plinth, which stand in the ground.
    case ObjectKind::Tree:
    case ObjectKind::Bush1:
    case ObjectKind::Bush2:
    case ObjectKind::Flower:
    case ObjectKind::Grass1:
    case ObjectKind::Grass2:
    case ObjectKind::Rock1:
    case ObjectKind::Rock2:
    case ObjectKind::Pebbles:
    case ObjectKind::Gloamer:
    case ObjectKind::Key:
    case ObjectKind::BrickWall:
    case ObjectKind::House:
    case ObjectKind::PowerPlant: return true;
    case ObjectKind::StreetLamp:
    case ObjectKind::StreetLamp2: return false;
    }
    return false;
}
