#pragma once
// The flat patch grid the terrain program tessellates: vertices row by row (z), columns (x)
// within a row, all at the base height; four indices per patch, patches row by row.
#include <cstdint>
#include <vector>
#include <glm/vec3.hpp>

std::vector<glm::vec3> terrainGridVertices(float terrainSize, float baseHeight, int patchesX, int patchesZ);
std::vector<std::uint32_t> terrainGridIndices(int patchesX, int patchesZ);
