/*
 * Sorts scene objects by their centres into a flat grid over x and z, so that culling can reject a
 * whole cell before testing its members one by one. Building lays the object indices out cell by
 * cell in one array, and each cell keeps its range there plus two boxes, one round the centres and
 * one round the bounding spheres. The list of visible indices carries over between calls, to clear
 * old flags cheaply.
 */
#include "world/CullingGrid.h"

#include "render/Frustum.h"

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Cells a side at most: objects scattered far apart make larger cells, not a huge grid.
constexpr int kMaxCellsPerSide = 256;
// Widens a cell's bounds so rounding can never reject a cell one of whose members passes.
constexpr float kBoundsSlack = 0.01f;

std::int32_t cellCoordinate(float value, float origin, float cellSize, int cellsPerSide) {
    const auto c = static_cast<std::int32_t>(std::floor((value - origin) / cellSize));
    // The farthest object can land one past the end: with an extent of 256 cells it computes 256
    // and is clamped to 255.
    return std::clamp(c, 0, cellsPerSide - 1);
}
}  // namespace

void CullingGrid::build(const std::vector<SceneObject>& objects) {
    cells_.clear();
    members_.clear();
    visible_.clear();
    objectCount_ = objects.size();
    if (objects.empty()) return;

    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const SceneObject& object : objects) {
        low = glm::min(low, glm::vec2(object.worldCenter.x, object.worldCenter.z));
        high = glm::max(high, glm::vec2(object.worldCenter.x, object.worldCenter.z));
    }
    // The y of these vectors holds world z. If all centres coincide the extent is 0 and the grid
    // is a single cell.
    const float extent = std::max(high.x - low.x, high.y - low.y);
    const float cellSize = std::max(kCellSize, extent / static_cast<float>(kMaxCellsPerSide));
    const int side = std::clamp(static_cast<int>(extent / cellSize) + 1, 1, kMaxCellsPerSide);

    // Counting sort of the indices by cell, row by row; within a cell they stay ascending.
    std::vector<std::uint32_t> cellOf(objects.size());
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(side * side) + 1, 0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const glm::vec3& c = objects[i].worldCenter;
        const std::int32_t cell =
            cellCoordinate(c.z, low.y, cellSize, side) * side + cellCoordinate(c.x, low.x, cellSize, side);
        cellOf[i] = static_cast<std::uint32_t>(cell);
        // Counted one slot late so that the running sum below gives each cell's start. Cells with
        // 2, 0 and 1 members count as 0, 2, 0, 1 and sum to 0, 2, 2, 3; equal neighbours mark an
        // empty cell.
        ++starts[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
    members_.resize(objects.size());
    // A working copy of the starts, advanced as each cell fills, because the starts themselves are
    // still needed for the ranges below.
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < objects.size(); ++i) members_[next[cellOf[i]]++] = static_cast<std::uint32_t>(i);

    for (std::size_t c = 0; c + 1 < starts.size(); ++c) {
        if (starts[c] == starts[c + 1]) continue;
        Cell cell{glm::vec3(0.0f), glm::mat3(0.0f), glm::vec3(std::numeric_limits<float>::max()),
                  glm::vec3(std::numeric_limits<float>::lowest()), starts[c], starts[c + 1] - starts[c]};
        glm::vec3 sphereMin(std::numeric_limits<float>::max());
        glm::vec3 sphereMax(std::numeric_limits<float>::lowest());
        for (std::uint32_t m = cell.first; m < cell.first + cell.count; ++m) {
            const SceneObject& object = objects[members_[m]];
            // The frustum test needs room for whole spheres, while the fog test measures to
            // centres, hence two separate boxes.
            sphereMin = glm::min(sphereMin, object.worldCenter - object.boundingRadius);
            sphereMax = glm::max(sphereMax, object.worldCenter + object.boundingRadius);
            cell.centreMin = glm::min(cell.centreMin, object.worldCenter);
            cell.centreMax = glm::max(cell.centreMax, object.worldCenter);
        }
        const glm::vec3 halfEdges = (sphereMax - sphereMin) * 0.5f + kBoundsSlack;
        cell.boxCentre = (sphereMin + sphereMax) * 0.5f;
        cell.boxHalfAxes = glm::mat3(halfEdges.x, 0.0f, 0.0f, 0.0f, halfEdges.y, 0.0f, 0.0f, 0.0f, halfEdges.z);
        cells_.push_back(cell);
    }

    // Culling resets only the flags of listed objects, so the list is taken from the objects as
    // they arrive.
    visible_ = visibleObjectIndices(objects);
}

ObjectCounts CullingGrid::cull(std::vector<SceneObject>& objects, const Frustum& frustum,
                               const glm::vec3& cameraPosition, bool frustumCulling, const Fog& fog) {
    // Must come before the flags are cleared, since old indices could lie past the end of a
    // shorter list. Only a changed count is noticed here; after moving or resizing objects, call
    // build again.
    if (objects.size() != objectCount_) build(objects);
    // Only the objects visible last time can carry the flag.
    for (std::uint32_t i : visible_) objects[i].visible = false;
    visible_.clear();

    const float reach = fog.end + kCullReachBeyondFog + kBoundsSlack;
    for (const Cell& cell : cells_) {
        if (frustumCulling) {
            if (fog.enabled) {
                // The nearest point of the centres' box: farther than the reach, every centre is.
                const glm::vec3 nearest = glm::clamp(cameraPosition, cell.centreMin, cell.centreMax);
                // With the camera inside the box the nearest point is the camera itself, so the
                // distance is 0 and the cell is kept.
                const glm::vec3 d = nearest - cameraPosition;
                if (d.x * d.x + d.y * d.y + d.z * d.z > reach * reach) continue;
            }
            if (!frustum.boxVisible(cell.boxCentre, cell.boxHalfAxes)) continue;
        }
        for (std::uint32_t m = cell.first; m < cell.first + cell.count; ++m) {
            const std::uint32_t i = members_[m];
            if (cullObject(objects[i], frustum, cameraPosition, frustumCulling, fog)) visible_.push_back(i);
        }
    }
    // Cells are visited in grid order, so indices come out mixed: 4 and 9 from one cell, then 2
    // from the next, are put back as 2, 4, 9.
    std::sort(visible_.begin(), visible_.end());
    return {static_cast<std::int32_t>(objects.size()), static_cast<std::int32_t>(visible_.size())};
}
