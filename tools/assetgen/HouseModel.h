#pragma once
// The abandoned house: a timber cottage about 16 × 6 × 9 (before the game scales it by 0.8) on a stone
// footing, a shingled gable roof, a chimney, shuttered windows and a plank door with a step on its -x end,
// the end that faces the player's start once the house is turned in the world.
#include "Image.h"
#include "Mesh.h"

Mesh makeHouseMesh();
Image makeHouseTexture();

// Where the collider box that the game centres on the vertex average wants that average to be,
// relative to the centre of the house's bounds (model units): the world offset of the house collider
// turned back by the house's placement angle and scale.
glm::vec3 houseVertexAverageTarget();
