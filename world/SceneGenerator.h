#pragma once
// Fills the scene object list at start-up: the brick-wall ring first, then the landmarks and
// the seeded landscape. The Gloamer itself is made by gameplay code from
// AssetManager::createObject(ObjectKind::Gloamer, ...) at gloamerStartPosition(terrain).
#include <cstdint>
#include <vector>

class AssetManager;
class SceneObject;
class Terrain;

// Appends the 100 wall segments and prints "Generated 100 brick wall segments around the map".
void generateBrickWalls(AssetManager& assets, std::vector<SceneObject>& objects);

// Appends the 9,112 landmark and landscape objects planned from the seed on the terrain
// (nullptr: flat ground at -1), sets lampPositionA/B and the street lamp's light record.
void generateScene(AssetManager& assets, std::vector<SceneObject>& objects, const Terrain* terrain,
                   std::uint32_t seed);

// The game's call: the global terrain and a fresh seed from randomSeed("scene").
void generateScene(AssetManager& assets, std::vector<SceneObject>& objects);
