/*
 * Sorts shape indices into square x/z cells so that a query looks only at nearby shapes. Shapes
 * that leave the grid or cover many cells go to one shared list, which is returned whole. Heights
 * are ignored, and stamps keep a shape listed in several cells from being reported twice.
 */
#include "physics/ShapeGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// A shape covering more cells than this is cheaper to test always than to list everywhere.
constexpr int kMaxCellsPerShape = 16;
}  // namespace

ShapeGrid::ShapeGrid(float halfSize, float cellSize)
    : halfSize_(halfSize), cellSize_(cellSize), cells_(static_cast<int>(std::ceil(2.0f * halfSize / cellSize))) {
    cellShapes_.resize(static_cast<std::size_t>(cells_) * cells_);
}

void ShapeGrid::clear() {
    for (auto& c : cellShapes_) c.clear();
    everywhere_.clear();
    stamps_.clear();
}

bool ShapeGrid::cellRange(const glm::vec3& lo, const glm::vec3& hi, int& x0, int& z0, int& x1, int& z1) const {
    // floor, not a plain cast: -0.5 must become cell -1 and count as outside, where truncation
    // would give 0.
    x0 = static_cast<int>(std::floor((lo.x + halfSize_) / cellSize_));
    z0 = static_cast<int>(std::floor((lo.z + halfSize_) / cellSize_));
    x1 = static_cast<int>(std::floor((hi.x + halfSize_) / cellSize_));
    z1 = static_cast<int>(std::floor((hi.z + halfSize_) / cellSize_));
    return x0 >= 0 && z0 >= 0 && x1 < cells_ && z1 < cells_;
}

void ShapeGrid::insert(std::uint32_t index, const glm::vec3& lo, const glm::vec3& hi) {
    if (stamps_.size() <= index) stamps_.resize(index + 1, 0);
    int x0, z0, x1, z1;
    bool inside = cellRange(lo, hi, x0, z0, x1, z1);
    // A shape over 4 x 4 cells still goes into the grid, one over 5 x 4 does not.
    if (!inside || (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerShape) {
        everywhere_.push_back(index);
        return;
    }
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) cellShapes_[static_cast<std::size_t>(z) * cells_ + x].push_back(index);
}

// Const, yet it writes the stamps: two threads must not query one grid at once.
void ShapeGrid::query(const glm::vec3& lo, const glm::vec3& hi, std::vector<std::uint32_t>& out) const {
    out.insert(out.end(), everywhere_.begin(), everywhere_.end());
    int x0, z0, x1, z1;
    cellRange(lo, hi, x0, z0, x1, z1);
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, cells_ - 1);
    z1 = std::min(z1, cells_ - 1);
    if (x0 > x1 || z0 > z1) return;
    // Stamp 0 means never reported, so on wrap-around the old stamps are wiped and counting
    // restarts at 1.
    if (++queryStamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        queryStamp_ = 1;
    }
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (std::uint32_t i : cellShapes_[static_cast<std::size_t>(z) * cells_ + x]) {
                if (stamps_[i] == queryStamp_) continue;
                stamps_[i] = queryStamp_;
                out.push_back(i);
            }
        }
    }
}
