#pragma once
// Answers "is any stored position horizontally closer than d?" for scene placement.
// Two implementations with the same answers: the plain scan of every position, and a
// uniform grid over the x-z plane that only looks at the cells around the query.
#include <cmath>
#include <vector>
#include <glm/vec3.hpp>

// Strict horizontal test shared by both searches, so they agree to the last bit.
inline bool closerThan(const glm::vec3& a, const glm::vec3& b, float limit) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz) < limit;
}

class LinearPositions {
public:
    void add(const glm::vec3& p) { positions_.push_back(p); }
    bool anyCloserThan(const glm::vec3& p, float limit) const;
    const std::vector<glm::vec3>& positions() const { return positions_; }

private:
    std::vector<glm::vec3> positions_;
};

class SpacingGrid {
public:
    // cellSize must exceed every limit later passed to anyCloserThan; the grid covers
    // [-extent, extent] in x and z, and positions outside it share the border cells.
    SpacingGrid(float cellSize, float extent);
    void add(const glm::vec3& p);
    bool anyCloserThan(const glm::vec3& p, float limit) const;
    const std::vector<glm::vec3>& positions() const { return positions_; }

private:
    int cellIndex(float coordinate) const;

    float cellSize_;
    float extent_;
    int cellsAcross_;
    std::vector<glm::vec3> positions_;
    std::vector<std::vector<glm::vec3>> cells_;
};
