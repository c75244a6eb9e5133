#pragma once
// The order the visible scene objects are drawn in. Opaque objects go roughly front to back, so
// the near ones fill the depth buffer before what they hide is shaded; within bands of equal
// distance they are grouped by kind, so a kind's texture stays bound across neighbours.
// Objects whose material needs blending come last, back to front, over what lies behind them.
#include "world/SceneObject.h"

#include <cstdint>
#include <vector>

// Width of the distance bands, in world units.
constexpr float drawOrderBand = 4.0f;

class Frustum;

// Fills `order` with the indices of the objects that are visible and have a material; with a
// frustum, those whose box lies wholly outside it are left out as well (their sphere reached into
// the view, their model does not). `order` is reused from frame to frame, so the sort allocates
// nothing once it has grown.
void buildDrawOrder(const std::vector<SceneObject>& objects, const glm::vec3& cameraPosition,
                    std::vector<std::uint32_t>& order, const Frustum* boxCulling = nullptr);
// The same, looking only at the objects at `candidates` (ascending indices, such as the culling
// grid's visible ones): the order is the one the whole list gives when no other object is visible.
void buildDrawOrder(const std::vector<SceneObject>& objects, const std::vector<std::uint32_t>& candidates,
                    const glm::vec3& cameraPosition, std::vector<std::uint32_t>& order,
                    const Frustum* boxCulling = nullptr);
