#pragma once
// Which files each object kind is drawn from, below the resources folder's "objects/": the one
// table read by the asset manager, the asset generator and the tests.
#include "world/ObjectKind.h"

struct ObjectKindFiles {
    ObjectKind kind;
    const char* model;
    const char* texture;
};

// The fifteen file-backed kinds in kind order (the brick wall's texture is computed). The second
// street lamp uses the first one's texture.
inline constexpr ObjectKindFiles objectKindFiles[] = {
    {ObjectKind::Tree, "tree_01.obj", "tree_01.png"},
    {ObjectKind::Bush1, "bush_01.obj", "bush_01.png"},
    {ObjectKind::Bush2, "bush_02.obj", "bush_02.png"},
    {ObjectKind::Flower, "flower_01.obj", "flower_01.png"},
    {ObjectKind::Grass1, "grass_01.obj", "grass_01.png"},
    {ObjectKind::Grass2, "grass_02.obj", "grass_02.png"},
    {ObjectKind::Rock1, "rock_01.obj", "rock_01.png"},
    {ObjectKind::Rock2, "rock_02.obj", "rock_02.png"},
    {ObjectKind::Pebbles, "pebbles_01.obj", "pebbles_01.png"},
    {ObjectKind::House, "house.obj", "house.png"},
    {ObjectKind::PowerPlant, "power_plant.obj", "power_plant.png"},
    {ObjectKind::Gloamer, "gloamer_2.obj", "gloamer_2.png"},
    {ObjectKind::Key, "key.obj", "key.png"},
    {ObjectKind::StreetLamp, "street_lamp.obj", "street_lamp.png"},
    {ObjectKind::StreetLamp2, "street_lamp_2.obj", "street_lamp.png"},
};

// A stand-in model of a kind, drawn with the kind's texture in place of its model from some distance on.
struct DetailModelFile {
    ObjectKind kind;
    const char* model;
};
// Kinds planted by the hundred that have a far model as well: the same outline and texture from
// fewer triangles (an eighth for the spruce, over half for the thin-leaved low bush), drawn beyond
// the far-model distance; and the Gloamer, whose far model is drawn only deep in the fog.
inline constexpr DetailModelFile farModelFiles[] = {
    {ObjectKind::Tree, "tree_01_far.obj"},
    {ObjectKind::Bush1, "bush_01_far.obj"},
    {ObjectKind::Bush2, "bush_02_far.obj"},
    {ObjectKind::Flower, "flower_01_far.obj"},
    {ObjectKind::Grass1, "grass_01_far.obj"},
    {ObjectKind::Grass2, "grass_02_far.obj"},
    {ObjectKind::Rock1, "rock_01_far.obj"},
    {ObjectKind::Rock2, "rock_02_far.obj"},
    {ObjectKind::Pebbles, "pebbles_01_far.obj"},
    {ObjectKind::Gloamer, "gloamer_2_far.obj"},
};
// Kinds with a middle model as well, drawn from the middle-model distance to the far one: the near
// model's outline without the small parts the fog has already dimmed there.
inline constexpr DetailModelFile midModelFiles[] = {
    {ObjectKind::Tree, "tree_01_mid.obj"},
};
