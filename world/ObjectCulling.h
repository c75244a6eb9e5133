#pragma once
// Which scene objects a frame draws: the frustum test, with the fog's far edge as an extra limit.
#include "render/Fog.h"
#include "world/SceneObject.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class Frustum;

// The objects of a frame and how many of them passed culling (shown by the HUD's debug panel).
struct ObjectCounts {
    std::int32_t totalObjectCount = 0;
    std::int32_t visibleObjectCount = 0;
};

// Sets one object's visible flag and returns it: with frustum culling, the frustum test, and with
// fog on also the fog range from the camera; without frustum culling the object is visible.
bool cullObject(SceneObject& object, const Frustum& frustum, const glm::vec3& cameraPosition, bool frustumCulling,
                const Fog& fog);

// Indices of the objects flagged visible, ascending.
std::vector<std::uint32_t> visibleObjectIndices(const std::vector<SceneObject>& objects);

// cullObject for every object, one by one (CullingGrid gets the same flags visiting fewer).
ObjectCounts cullObjects(std::vector<SceneObject>& objects, const Frustum& frustum, const glm::vec3& cameraPosition,
                         bool frustumCulling, const Fog& fog);
