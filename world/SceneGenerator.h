#pragma once
// Fills the scene object list at start-up: the brick-wall ring first, then the landmarks and
// the seeded landscape. The Gloamer itself is made by gameplay code from
// AssetManager::createObject(ObjectKind::Gloamer, ...) at gloamerStartPosition(terrain).
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class AssetManager;
class SceneObject;
class Terrain;

// Where generation put the feet of the two street lamps (the street-lamp light follows the nearer).
struct StreetLampPositions {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
};

// Appends the 100 wall segments and prints "Generated 100 brick wall segments around the map".
void generateBrickWalls(AssetManager& assets, std::vector<SceneObject>& objects);

// Appends the 9,112 landmark and landscape objects planned from the seed on the terrain
// (nullptr: flat ground at -1) and returns where the street lamps stand.
StreetLampPositions generateScene(AssetManager& assets, std::vector<SceneObject>& objects, const Terrain* terrain,
                                  std::uint32_t seed);

// The game's call: a fresh seed from randomSeed("scene").
StreetLampPositions generateScene(AssetManager& assets, std::vector<SceneObject>& objects, const Terrain* terrain);
