/*
 * Turns the objects that passed culling into a sorted list of indices. The overload without
 * candidates gathers the flagged indices itself and passes them to the other, which filters them,
 * computes a sort key for each survivor and sorts by those keys. Culling has to set this frame's
 * visible flags first, because both overloads read them.
 */
#include "world/DrawOrder.h"

#include "render/Frustum.h"
#include "render/Material.h"
#include "world/ObjectCulling.h"

#include <algorithm>
#include <cmath>

namespace {
struct SortKey {
    bool blended;
    std::int32_t band;
    std::int32_t kind;
    float distanceSquared;
};

// Equal keys give false both ways, as std::sort requires, and may end up in either order.
bool drawsBefore(const SortKey& a, const SortKey& b) {
    if (a.blended != b.blended) return !a.blended;
    // See-through objects: farthest first, so each one blends over what is already behind it.
    if (a.blended) return a.distanceSquared > b.distanceSquared;
    if (a.band != b.band) return a.band < b.band;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.distanceSquared < b.distanceSquared;
}
}  // namespace

void buildDrawOrder(const std::vector<SceneObject>& objects, const glm::vec3& cameraPosition,
                    std::vector<std::uint32_t>& order, const Frustum* boxCulling) {
    buildDrawOrder(objects, visibleObjectIndices(objects), cameraPosition, order, boxCulling);
}

void buildDrawOrder(const std::vector<SceneObject>& objects, const std::vector<std::uint32_t>& candidates,
                    const glm::vec3& cameraPosition, std::vector<std::uint32_t>& order, const Frustum* boxCulling) {
    // Static storage lets the sort's lambda read the keys without a capture.
    static std::vector<SortKey> keys;
    order.clear();
    // Keys are looked up by object index, so the table spans the whole list. Slots of skipped
    // objects keep old keys, which the sort never reads.
    keys.resize(objects.size());
    for (std::uint32_t i : candidates) {
        const SceneObject& object = objects[i];
        if (!object.visible || !object.material) continue;
        if (boxCulling && !object.boxInView(*boxCulling)) continue;
        const glm::vec3 d = object.worldCenter - cameraPosition;
        const float distanceSquared = d.x * d.x + d.y * d.y + d.z * d.z;
        // Bands by the distance to the sphere's near side: a large object near the camera goes early.
        const float nearSide = std::max(0.0f, std::sqrt(distanceSquared) - object.boundingRadius);
        // A centre 10 away with radius 3 has its near side at 7, and 7 / 4 truncates to band 1.
        keys[i] = {object.material->needsBlending(), static_cast<std::int32_t>(nearSide / drawOrderBand),
                   static_cast<std::int32_t>(object.kind), distanceSquared};
        order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [](std::uint32_t a, std::uint32_t b) { return drawsBefore(keys[a], keys[b]); });
}
