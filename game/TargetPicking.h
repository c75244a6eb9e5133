#pragma once
// What the crosshair is on: the nearest visible scene object whose core the view ray hits.
#include "world/SceneObject.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

// Only the inner 60 % of an object's bounding sphere counts as a hit, so a large object's
// drawn edge under the crosshair does not make it the target.
inline constexpr float kPickRadiusFactor = 0.6f;

// Index of the nearest hit closer than maxDistance along the unit direction, -1 for none.
// On equal distances the earlier object keeps the target. Culled objects are not hit.
std::int32_t pickTarget(const glm::vec3& origin, const glm::vec3& direction, const std::vector<SceneObject>& objects,
                        float maxDistance);
// The same, looking only at the objects at `candidates` (ascending indices, such as the culling
// grid's visible ones).
std::int32_t pickTarget(const glm::vec3& origin, const glm::vec3& direction, const std::vector<SceneObject>& objects,
                        const std::vector<std::uint32_t>& candidates, float maxDistance);
