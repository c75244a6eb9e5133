/*
 * Owns the static actors and keeps a flattened copy of their shapes for box queries. Adding an
 * actor turns its shapes into world-space rounded boxes, stored either as terrain columns
 * addressed by cell or as scattered shapes found through the grid. Removing one rebuilds both
 * stores from the remaining actors. Queries hand out pointers into these stores, so they must not
 * be kept across a change of actors. Stepping just adds up time.
 */
#include "physics/CollisionScene.h"

#include <algorithm>
#include <cmath>

namespace {

// The grid spans the playable square with room for objects placed on its rim.
constexpr float kGridHalfSize = 128.0f;
constexpr float kGridCell = 4.0f;

RoundedBox placedShape(const StaticActor& actor, const CollisionShape& shape) {
    RoundedBox b;
    b.center = actor.position() + shape.localPosition();
    if (shape.type() == CollisionShape::Type::Box) {
        b.halfExtents = shape.halfExtents();
        b.radius = 0.0f;
    } else {
        // The capsule becomes a segment along x with no thickness of its own; the radius supplies
        // all of it.
        b.halfExtents = glm::vec3(shape.halfHeight(), 0.0f, 0.0f);
        b.radius = shape.radius();
    }
    if (shape.yaw() != 0.0f) {
        b.yawCos = std::cos(shape.yaw());
        b.yawSin = std::sin(shape.yaw());
    }
    return b;
}

bool overlaps(const RoundedBox& b, const glm::vec3& lo, const glm::vec3& hi) {
    glm::vec3 e = worldHalfExtents(b);
    return b.center.x + e.x >= lo.x && b.center.x - e.x <= hi.x && b.center.y + e.y >= lo.y &&
           b.center.y - e.y <= hi.y && b.center.z + e.z >= lo.z && b.center.z - e.z <= hi.z;
}

}  // namespace

CollisionScene::CollisionScene(const glm::vec3& gravity) : gravity_(gravity), grid_(kGridHalfSize, kGridCell) {}

CollisionScene::~CollisionScene() = default;

StaticActor* CollisionScene::addActor(std::unique_ptr<StaticActor> actor) {
    if (!actor) return nullptr;
    // Taken before the move, which leaves the unique_ptr empty.
    StaticActor* handle = actor.get();
    actors_.push_back(std::move(actor));
    indexActor(*handle);
    return handle;
}

void CollisionScene::releaseActor(StaticActor* actor) {
    auto it = std::find_if(actors_.begin(), actors_.end(), [&](const auto& a) { return a.get() == actor; });
    if (it == actors_.end()) return;
    actors_.erase(it);
    // Stored shapes carry no link to their actor, so they cannot be removed singly; the index is
    // built again from what is left.
    rebuildIndex();
}

void CollisionScene::releaseActors(const std::vector<StaticActor*>& actors) {
    if (actors.empty()) return;
    std::vector<StaticActor*> doomed(actors);
    // The binary search below needs sorted handles; null, unknown or repeated ones do no harm, as
    // they match no further actor.
    std::sort(doomed.begin(), doomed.end());
    const auto before = actors_.size();
    actors_.erase(std::remove_if(actors_.begin(), actors_.end(),
                                 [&](const auto& a) { return std::binary_search(doomed.begin(), doomed.end(), a.get()); }),
                  actors_.end());
    if (actors_.size() != before) rebuildIndex();
}

void CollisionScene::indexActor(const StaticActor& actor) {
    const auto& shapes = actor.shapes();
    int n = actor.gridColumns();
    // Only one actor at a time can be the column grid, and it needs exactly n * n shapes. Any
    // other actor, a second grid included, goes into the scattered shapes. The shapes must come
    // row by row, since a query reads cell (x, z) at z * n + x: with n = 4, cell (1, 2) is shape
    // 9.
    if (!columnActor_ && actor.hasColumnGrid() && shapes.size() == static_cast<std::size_t>(n) * n) {
        columnActor_ = &actor;
        columnOriginX_ = actor.gridOriginX();
        columnOriginZ_ = actor.gridOriginZ();
        columnCell_ = actor.gridCellSize();
        columnCount_ = n;
        columns_.clear();
        columns_.reserve(shapes.size());
        for (const auto& s : shapes) columns_.push_back(placedShape(actor, s));
        return;
    }
    for (const auto& s : shapes) {
        RoundedBox b = placedShape(actor, s);
        glm::vec3 e = worldHalfExtents(b);
        // The id is the index the shape gets from the push_back below, so the insert has to come
        // first.
        grid_.insert(static_cast<std::uint32_t>(shapes_.size()), b.center - e, b.center + e);
        shapes_.push_back(b);
    }
}

void CollisionScene::rebuildIndex() {
    shapes_.clear();
    grid_.clear();
    columns_.clear();
    // Cleared before the loop, or indexActor would still see a column grid in place and send the
    // terrain to the scattered shapes.
    columnActor_ = nullptr;
    columnCount_ = 0;
    for (const auto& a : actors_) indexActor(*a);
}

void CollisionScene::simulate(float dt) {
    stepPending_ = true;
    // A second call before fetchResults replaces the pending time rather than adding to it.
    pendingDt_ = dt;
}

bool CollisionScene::fetchResults(bool /*block*/) {
    if (!stepPending_) return false;
    simulatedTime_ += pendingDt_;
    stepPending_ = false;
    return true;
}

void CollisionScene::queryShapes(const glm::vec3& lo, const glm::vec3& hi, std::vector<const RoundedBox*>& out) const {
    out.clear();
    if (columnCount_ > 0) {
        // Floor, not a plain cast, matters for a box wholly before the grid: hi at -0.5 cells
        // gives -1 and an empty loop, where a cast would give 0 and report the first column.
        int x0 = std::max(0, static_cast<int>(std::floor((lo.x - columnOriginX_) / columnCell_)));
        int z0 = std::max(0, static_cast<int>(std::floor((lo.z - columnOriginZ_) / columnCell_)));
        int x1 = std::min(columnCount_ - 1, static_cast<int>(std::floor((hi.x - columnOriginX_) / columnCell_)));
        int z1 = std::min(columnCount_ - 1, static_cast<int>(std::floor((hi.z - columnOriginZ_) / columnCell_)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const RoundedBox& c = columns_[static_cast<std::size_t>(z) * columnCount_ + x];
                // The cell already settles x and z, so only the height is compared.
                if (c.center.y + c.halfExtents.y >= lo.y && c.center.y - c.halfExtents.y <= hi.y) out.push_back(&c);
            }
        }
    }
    // This scratch list is shared by all queries on the scene, so they must run one at a time.
    candidates_.clear();
    grid_.query(lo, hi, candidates_);
    for (std::uint32_t i : candidates_) {
        if (overlaps(shapes_[i], lo, hi)) out.push_back(&shapes_[i]);
    }
}
