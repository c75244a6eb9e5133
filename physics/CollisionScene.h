#pragma once
// The collision world: static actors and the index that finds their shapes near a point.
// Nothing in it moves, so stepping it only keeps the simulate/fetch rhythm of the game loop;
// the player's controller moves by its own sweeps against these shapes.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "physics/RoundedBox.h"
#include "physics/ShapeGrid.h"
#include "physics/StaticActor.h"

class CollisionScene {
public:
    explicit CollisionScene(const glm::vec3& gravity);
    ~CollisionScene();
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    // Takes the actor over and indexes its shapes; returns the handle for releaseActor.
    StaticActor* addActor(std::unique_ptr<StaticActor> actor);
    // Removes the actor from the scene and deletes it; unknown handles are ignored.
    void releaseActor(StaticActor* actor);
    // The same for many actors at once, with one rebuild of the index (a new game's world).
    void releaseActors(const std::vector<StaticActor*>& actors);
    std::size_t actorCount() const { return actors_.size(); }
    // Shapes in the scene, grid columns included.
    std::size_t shapeCount() const { return shapes_.size() + columns_.size(); }

    const glm::vec3& gravity() const { return gravity_; }

    // One fixed step. Every actor is static: there is nothing to integrate, so the step only
    // counts simulated time. fetchResults completes it; both run on the calling thread.
    void simulate(float dt);
    // Returns true when a step was pending and is now complete (always at once: nothing runs behind).
    bool fetchResults(bool block);
    double simulatedTime() const { return simulatedTime_; }

    // The world shapes whose bounds meet the box [lo, hi], as rounded boxes (a box has radius 0,
    // a capsule is its x segment rounded by its radius). Pointers stay valid until the next
    // addActor or releaseActor.
    void queryShapes(const glm::vec3& lo, const glm::vec3& hi, std::vector<const RoundedBox*>& out) const;
    // Whether a shape from queryShapes is a terrain column: ground that is solid all the way down.
    bool isGroundColumn(const RoundedBox* shape) const {
        return !columns_.empty() && shape >= columns_.data() && shape < columns_.data() + columns_.size();
    }

private:
    void indexActor(const StaticActor& actor);
    void rebuildIndex();

    glm::vec3 gravity_;
    std::vector<std::unique_ptr<StaticActor>> actors_;

    // Scattered shapes, found through the grid.
    std::vector<RoundedBox> shapes_;
    ShapeGrid grid_;
    mutable std::vector<std::uint32_t> candidates_;

    // Terrain columns, found directly by cell (row-major, rows along z).
    const StaticActor* columnActor_ = nullptr;
    std::vector<RoundedBox> columns_;
    float columnOriginX_ = 0.0f;
    float columnOriginZ_ = 0.0f;
    float columnCell_ = 1.0f;
    int columnCount_ = 0;

    bool stepPending_ = false;
    float pendingDt_ = 0.0f;
    double simulatedTime_ = 0.0;
};
