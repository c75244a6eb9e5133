#pragma once
// What a scene object is: gameplay, physics and the HUD reason about this.
#include <cstdint>
#include <string>

enum class ObjectKind : std::int32_t {
    Tree = 0,
    Bush1 = 1,
    Bush2 = 2,
    Flower = 3,
    Grass1 = 4,
    Grass2 = 5,
    Rock1 = 6,
    Rock2 = 7,
    Pebbles = 8,
    House = 9,
    PowerPlant = 10,
    Gloamer = 11,
    Key = 12,
    StreetLamp = 13,
    StreetLamp2 = 14,
    BrickWall = 15,
};

// Display name, "Unknown" for values outside the list.
std::string objectKindName(ObjectKind kind);
// Placement radius used to keep objects inside the map; 1.0 for values outside the list.
float objectKindRadius(ObjectKind kind);
// Whether the kind's model is a closed solid seen only from outside (trunks, rocks, bushes, the
// Gloamer, the buildings...): its back faces are never in view, so they can be culled without
// changing the picture. False for the street lamps, whose open shells show their inner faces.
bool objectKindIsSolid(ObjectKind kind);
