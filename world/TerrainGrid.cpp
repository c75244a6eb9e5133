#include "world/TerrainGrid.h"

std::vector<glm::vec3> terrainGridVertices(float terrainSize, float baseHeight, int patchesX, int patchesZ) {
    std::vector<glm::vec3> vertices;
    vertices.reserve(static_cast<std::size_t>(patchesX + 1) * (patchesZ + 1));
    const float stepX = terrainSize / static_cast<float>(patchesX);
    const float stepZ = terrainSize / static_cast<float>(patchesZ);
    const float half = terrainSize / 2.0f;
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
            indices.insert(indices.end(), {a, b, b + 1, a + 1});
        }
    }
    return indices;
}
