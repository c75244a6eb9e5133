/*
 * Stores placed positions and answers whether one lies within a horizontal limit, by full scan or
 * through grid cells. SpacingGrid::add files a position both in the flat list and in its cell, and
 * the grid's anyCloserThan then visits at most nine cells. Both searches apply the same strict
 * test, so their answers agree as long as the limit stays below the cell size.
 */
#include "world/SpacingGrid.h"

#include <algorithm>

bool LinearPositions::anyCloserThan(const glm::vec3& p, float limit) const {
    for (const glm::vec3& q : positions_) {
        if (closerThan(p, q, limit)) return true;
    }
    return false;
}

SpacingGrid::SpacingGrid(float cellSize, float extent)
    : cellSize_(cellSize),
      extent_(extent),
      cellsAcross_(std::max(1, static_cast<int>(std::ceil(2.0f * extent / cellSize)))),
      cells_(static_cast<std::size_t>(cellsAcross_) * static_cast<std::size_t>(cellsAcross_)) {}

int SpacingGrid::cellIndex(float coordinate) const {
    const int i = static_cast<int>(std::floor((coordinate + extent_) / cellSize_));
    // With an extent of 100 and cells of 10 there are 20 cells across: -100 falls in cell 0, while
    // 100 computes 20 and is clamped to 19.
    return std::clamp(i, 0, cellsAcross_ - 1);
}

void SpacingGrid::add(const glm::vec3& p) {
    positions_.push_back(p);
    const std::size_t cell = static_cast<std::size_t>(cellIndex(p.z)) * cellsAcross_ + cellIndex(p.x);
    cells_[cell].push_back(p);
}

bool SpacingGrid::anyCloserThan(const glm::vec3& p, float limit) const {
    // Any position within limit (< cellSize) lies in the query's cell or a neighbour;
    // clamping keeps that true for positions outside the covered square.
    const int cx = cellIndex(p.x);
    const int cz = cellIndex(p.z);
    for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, cellsAcross_ - 1); ++z) {
        for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, cellsAcross_ - 1); ++x) {
            for (const glm::vec3& q : cells_[static_cast<std::size_t>(z) * cellsAcross_ + x]) {
                if (closerThan(p, q, limit)) return true;
            }
        }
    }
    return false;
}
