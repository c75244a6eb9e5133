/*
 * Computes the ground's patch grid and picks the patches worth drawing, with plain arithmetic and
 * no GL calls. Vertices, indices and runs share one numbering, x fastest and then z, so a patch
 * number from visiblePatchRuns times four is its place in the index list. That holds only if the
 * calls are given the same patch counts and terrain size.
 */
#include "world/TerrainGrid.h"

#include "render/Frustum.h"

#include <algorithm>

std::vector<glm::vec3> terrainGridVertices(float terrainSize, float baseHeight, int patchesX, int patchesZ) {
    std::vector<glm::vec3> vertices;
    vertices.reserve(static_cast<std::size_t>(patchesX + 1) * (patchesZ + 1));
    const float stepX = terrainSize / static_cast<float>(patchesX);
    const float stepZ = terrainSize / static_cast<float>(patchesZ);
    const float half = terrainSize / 2.0f;
    // Both loops include the upper bound, as n patches have n + 1 edges: 16 x 16 patches need 17 x
    // 17 = 289 vertices, centred on the origin.
    for (int i = 0; i <= patchesZ; ++i) {
        for (int j = 0; j <= patchesX; ++j) {
            vertices.emplace_back(stepX * j - half, baseHeight, stepZ * i - half);
        }
    }
    return vertices;
}

std::vector<std::uint32_t> terrainGridIndices(int patchesX, int patchesZ) {
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(patchesX) * patchesZ * 4);
    const std::uint32_t rowLength = static_cast<std::uint32_t>(patchesX + 1);
    for (int r = 0; r < patchesZ; ++r) {
        for (int c = 0; c < patchesX; ++c) {
            const std::uint32_t a = static_cast<std::uint32_t>(c) + static_cast<std::uint32_t>(r) * rowLength;
            const std::uint32_t b = static_cast<std::uint32_t>(c) + static_cast<std::uint32_t>(r + 1) * rowLength;
            // Goes round the square, not across it. With 16 patches a row, r = 1 and c = 2 give a
            // = 19 and b = 36, so 19, 36, 37, 20.
            indices.insert(indices.end(), {a, b, b + 1, a + 1});
        }
    }
    return indices;
}

float heightmapDetailLevel(int heightmapWidth, int heightmapHeight, int patchesX, int patchesZ, float minLevel,
                           float maxLevel) {
    const float alongX = static_cast<float>(heightmapWidth) / static_cast<float>(std::max(patchesX, 1));
    const float alongZ = static_cast<float>(heightmapHeight) / static_cast<float>(std::max(patchesZ, 1));
    // The upper bound is raised to minLevel if it is lower, because std::clamp requires ordered
    // bounds.
    return std::clamp(std::max(alongX, alongZ), minLevel, std::max(minLevel, maxLevel));
}

namespace {
// The box corner farthest along the plane's normal is outside: so is the whole box.
bool boxOutside(const Frustum& frustum, const glm::vec3& lo, const glm::vec3& hi) {
    for (const glm::vec4& p : frustum.planes) {
        const glm::vec3 far(p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z);
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return true;
    }
    // Errs towards drawing: a box beyond a corner of the frustum can pass each plane's test and be
    // kept.
    return false;
}
}  // namespace

std::vector<PatchRun> visiblePatchRuns(const Frustum& frustum, float terrainSize, float baseHeight, float maxHeight,
                                       int patchesX, int patchesZ, const glm::vec3& camera, float reach) {
    std::vector<PatchRun> runs;
    const float stepX = terrainSize / static_cast<float>(patchesX);
    const float stepZ = terrainSize / static_cast<float>(patchesZ);
    const float half = terrainSize / 2.0f;
    for (int r = 0; r < patchesZ; ++r) {
        // Whether the previous patch in this row was kept. Starting afresh per row ends a run at
        // the row's edge.
        bool open = false;
        for (int c = 0; c < patchesX; ++c) {
            const glm::vec3 lo(stepX * c - half, baseHeight, stepZ * r - half);
            const glm::vec3 hi(stepX * (c + 1) - half, baseHeight + maxHeight, stepZ * (r + 1) - half);
            // Across the ground to the square's nearest point, as the ground's program measures fog.
            const float dx = std::clamp(camera.x, lo.x, hi.x) - camera.x;
            const float dz = std::clamp(camera.z, lo.z, hi.z) - camera.z;
            // Both offsets are 0 for the patch under the camera, so distance never drops it. An
            // infinite reach squares to infinity and drops nothing.
            if (dx * dx + dz * dz > reach * reach || boxOutside(frustum, lo, hi)) {
                open = false;
            } else if (open) {
                ++runs.back().count;
            } else {
                // In row 1 of a 16-wide grid, keeping columns 2, 3 and 5 gives the runs {18, 2}
                // and {21, 1}.
                runs.push_back({r * patchesX + c, 1});
                open = true;
            }
        }
    }
    return runs;
}
