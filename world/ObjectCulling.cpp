#include "world/ObjectCulling.h"

#include "render/Frustum.h"

ObjectCounts cullObjects(std::vector<SceneObject>& objects, const Frustum& frustum, const glm::vec3& cameraPosition,
                         bool frustumCulling, const Fog& fog) {
    ObjectCounts counts;
    counts.totalObjectCount = static_cast<std::int32_t>(objects.size());
    for (SceneObject& object : objects) {
        if (!frustumCulling) {
            object.visible = true;
        } else if (fog.enabled) {
            object.updateVisibilityInRange(frustum, cameraPosition, fog.end);
        } else {
            object.updateVisibility(frustum);
        }
        if (object.visible) ++counts.visibleObjectCount;
    }
    return counts;
}
