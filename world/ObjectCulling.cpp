/*
 * Decides visibility object by object and stores the answer in the object itself. The index list
 * and the draw order read that stored flag later, so they reflect the most recent cull.
 */
#include "world/ObjectCulling.h"

#include "render/Frustum.h"

bool cullObject(SceneObject& object, const Frustum& frustum, const glm::vec3& cameraPosition, bool frustumCulling,
                const Fog& fog) {
    // The assignment is intended: it sets the flag and returns true. The fog range is skipped as
    // well, so objects beyond the fog count as visible here.
    if (!frustumCulling) return object.visible = true;
    if (fog.enabled) return object.updateVisibilityInRange(frustum, cameraPosition, fog.end);
    return object.updateVisibility(frustum);
}

std::vector<std::uint32_t> visibleObjectIndices(const std::vector<SceneObject>& objects) {
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].visible) indices.push_back(static_cast<std::uint32_t>(i));
    return indices;
}

ObjectCounts cullObjects(std::vector<SceneObject>& objects, const Frustum& frustum, const glm::vec3& cameraPosition,
                         bool frustumCulling, const Fog& fog) {
    ObjectCounts counts;
    counts.totalObjectCount = static_cast<std::int32_t>(objects.size());
    for (SceneObject& object : objects)
        if (cullObject(object, frustum, cameraPosition, frustumCulling, fog)) ++counts.visibleObjectCount;
    return counts;
}
