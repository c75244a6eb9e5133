#pragma once
// The scene objects gathered into square cells of the ground, so a frame's culling tests each
// cell's bounds first and visits only the objects of cells that reach into the view and the
// fog's range: a few hundred of the 9,212, where a pass over all of them missed the cache for
// every one. The flags it sets are cullObjects' own, and it keeps the visible objects' indices
// for the passes that follow (picking, the draw order).
//
// The objects stand still, so the cells hold as long as the list does: build again whenever the
// list changes (a new world, an object taken away). cull builds again by itself when the list's
// length changed. Between culls only cull changes the visible flags.
#include "world/ObjectCulling.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class Frustum;

class CullingGrid {
public:
    // Edge of a cell, in world units.
    static constexpr float kCellSize = 8.0f;

    // Sorts the objects into cells; the visible indices become those of the objects flagged visible now.
    void build(const std::vector<SceneObject>& objects);
    // The same flags and counts as cullObjects, for the objects the grid was built from.
    ObjectCounts cull(std::vector<SceneObject>& objects, const Frustum& frustum, const glm::vec3& cameraPosition,
                      bool frustumCulling, const Fog& fog);
    // Indices of the objects flagged visible, ascending: as of the last cull, or build.
    const std::vector<std::uint32_t>& visibleIndices() const { return visible_; }

private:
    struct Cell {
        // The box round the members' spheres, as the frustum's box test takes it (centre and
        // half-edges as columns), and the bounds of their centres alone (the fog range is the centre's).
        glm::vec3 boxCentre;
        glm::mat3 boxHalfAxes;
        glm::vec3 centreMin;
        glm::vec3 centreMax;
        // The members' indices: members_[first .. first + count).
        std::uint32_t first;
        std::uint32_t count;
    };

    std::vector<Cell> cells_;
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> visible_;
    std::size_t objectCount_ = 0;
};
