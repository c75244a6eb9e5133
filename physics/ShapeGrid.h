#pragma once
// A uniform grid over the map for the scattered object colliders: each cell lists the shapes whose
// bounds reach into it. Shapes too large for the grid or outside it are tested on every query.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class ShapeGrid {
public:
    // Square grid from -halfSize to +halfSize in x and z with square cells of cellSize.
    ShapeGrid(float halfSize, float cellSize);

    void clear();
    // Registers shape `index` with the given bounds.
    void insert(std::uint32_t index, const glm::vec3& lo, const glm::vec3& hi);
    // Appends to out every registered index whose cells meet [lo, hi] in x and z, each once.
    // Indices are candidates: the caller still tests their bounds.
    void query(const glm::vec3& lo, const glm::vec3& hi, std::vector<std::uint32_t>& out) const;

private:
    bool cellRange(const glm::vec3& lo, const glm::vec3& hi, int& x0, int& z0, int& x1, int& z1) const;

    float halfSize_;
    float cellSize_;
    int cells_;
    std::vector<std::vector<std::uint32_t>> cellShapes_;
    std::vector<std::uint32_t> everywhere_;
    // Query stamps so a shape spanning several cells is reported once.
    mutable std::vector<std::uint32_t> stamps_;
    mutable std::uint32_t queryStamp_ = 0;
};
