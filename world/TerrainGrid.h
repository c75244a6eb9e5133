#pragma once
// The flat patch grid the terrain program tessellates: vertices row by row (z), columns (x)
// within a row, all at the base height; four indices per patch, patches row by row.
#include <cstdint>
#include <limits>
#include <vector>
#include <glm/vec3.hpp>

std::vector<glm::vec3> terrainGridVertices(float terrainSize, float baseHeight, int patchesX, int patchesZ);
std::vector<std::uint32_t> terrainGridIndices(int patchesX, int patchesZ);

// The finest tessellation level worth drawing: one vertex per heightmap texel along a patch's edge
// (the larger side's texels over the patches along it), as finer levels only interpolate between
// texels. Kept within minLevel .. maxLevel.
float heightmapDetailLevel(int heightmapWidth, int heightmapHeight, int patchesX, int patchesZ, float minLevel,
                           float maxLevel);

class Frustum;

// Consecutive patches to draw, in patch order (row by row); a run never crosses a row's end.
struct PatchRun {
    int first = 0;
    int count = 0;
};

// The patches whose box (the patch's square, from the base height to base + maxHeight) is not
// wholly outside one plane of the frustum: the rest would only be tessellated to be clipped. With
// a finite `reach` (the fog's end), so are the patches whose square lies wholly farther than it
// from the camera across the ground: the fog paints them in its own colour, the colour the frame
// is cleared to, so drawing them would only cost the game thread their tessellation.
std::vector<PatchRun> visiblePatchRuns(const Frustum& frustum, float terrainSize, float baseHeight, float maxHeight,
                                       int patchesX, int patchesZ, const glm::vec3& camera = glm::vec3(0.0f),
                                       float reach = std::numeric_limits<float>::infinity());
