#pragma once
// Where every scene object goes, decided without GL: the brick-wall ring and the seeded
// landscape as placement records that the asset manager later turns into scene objects.
#include <cstdint>
#include <vector>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "world/ObjectKind.h"

class Terrain;

// One object to create: model matrix T(position) x R(angle about y) x S(scale).
struct Placement {
    ObjectKind kind;
    glm::vec3 position;
    float angle = 0.0f;  // radians
    float scale = 1.0f;

    glm::mat4 modelMatrix() const;
};

// How spacing tests find their neighbours: both give the same decisions, the grid faster.
enum class SpacingSearch { Grid, Linear };

struct ScenePlan {
    std::vector<Placement> objects;  // house first, small plants last
    glm::vec3 lampPositionA{0.0f};
    glm::vec3 lampPositionB{0.0f};
    glm::vec3 gloamerStart{0.0f};
};

// Fixed landmark positions in x-z.
inline constexpr float houseX = 10.0f, houseZ = -10.0f;
inline constexpr float powerPlantX = -40.0f, powerPlantZ = 60.0f;
inline constexpr float gloamerStartX = 30.0f, gloamerStartZ = 30.0f;

// The terrain's height, or the base height -1 when there is no terrain.
float groundHeight(const Terrain* terrain, float x, float z);

// 25 segments per side of the 198-unit wall square: south, north, east, west.
std::vector<Placement> brickWallPlacements();

// The Gloamer's first position, standing on the ground.
glm::vec3 gloamerStartPosition(const Terrain* terrain);

// Landmarks, key ring, forest, scattered trees and rocks, small plants, in that order;
// one seed always gives the same plan.
ScenePlan planScene(std::uint32_t seed, const Terrain* terrain, SpacingSearch search = SpacingSearch::Grid);
