#pragma once
// A collider that never moves: a position and the shapes attached to it.
#include <vector>

#include <glm/vec3.hpp>

#include "physics/CollisionShape.h"

class StaticActor {
public:
    explicit StaticActor(const glm::vec3& position) : position_(position) {}

    // Copies the shape into the actor; the caller's shape can go away afterwards.
    void attachShape(const CollisionShape& shape) { shapes_.push_back(shape); }
    void reserveShapes(std::size_t count) { shapes_.reserve(count); }

    const glm::vec3& position() const { return position_; }
    const std::vector<CollisionShape>& shapes() const { return shapes_; }

    // Declares that shape row * columns + column covers one cell of a square grid starting at
    // (originX, originZ): the scene then finds those shapes by cell instead of by search.
    void setColumnGrid(float originX, float originZ, float cellSize, int columns);
    bool hasColumnGrid() const { return gridColumns_ > 0; }
    float gridOriginX() const { return gridOriginX_; }
    float gridOriginZ() const { return gridOriginZ_; }
    float gridCellSize() const { return gridCellSize_; }
    int gridColumns() const { return gridColumns_; }

private:
    glm::vec3 position_;
    std::vector<CollisionShape> shapes_;
    float gridOriginX_ = 0.0f;
    float gridOriginZ_ = 0.0f;
    float gridCellSize_ = 1.0f;
    int gridColumns_ = 0;
};
