#pragma once
// When an object that has a far model is drawn with it. Far off, the fog has already taken most of
// an object's colour, and a tree's hundred small branch tips cannot be told from a few large ones,
// so the far model (the same outline and texture from a tenth of the triangles) stands in.
#include "render/Fog.h"
#include "world/DetailShares.h"

#include <glm/vec3.hpp>

// Share of the way from where the fog begins to where it is total at which far models take over at
// high quality (low's are in world/DetailShares.h):
// there the fog has taken half of an object's colour, and what is left of it is a dark outline
// against the fog. Nearer, the change would show; farther, the near models' triangles cost the
// game thread more than anything else it does on software GL.
inline constexpr float farModelFogShare = 0.5f;

// Share of the way into the fog at which middle models take over at high quality: there the fog
// has taken 35% of an object's colour, and the bend in a tree's tiers and its trunk's finer sides
// no longer show.
inline constexpr float midModelFogShare = 0.35f;

// Share of the way into the fog at which the Gloamer's far model takes over at high quality: there
// the fog has taken nine tenths of its colour, and only its eyes (unchanged in the far model, and
// never fogged) stand out of the fog.
inline constexpr float gloamerFarFogShare = 0.9f;

// The distance from the camera beyond which middle models are drawn: `shares.mid` of the way into
// the fog; infinity without fog.
float midModelDistance(const Fog& fog, const DetailShares& shares);

// The distance from the camera beyond which far models are drawn: `shares.far` of the way into the
// fog. Without fog nothing hides the change, so never (infinity).
float farModelDistance(const Fog& fog, const DetailShares& shares);

// The distance from the camera beyond which the Gloamer is drawn with its far model: `shares.gloamer`
// of the way into the fog; infinity without fog.
float gloamerFarDistance(const Fog& fog, const DetailShares& shares);

// True when an object whose centre is at `center` is drawn with its far model, seen from `camera`.
bool drawsFarModel(const glm::vec3& camera, const glm::vec3& center, float farDistance);

// The distance from the camera `share` of the way from where the fog begins to where it is total;
// infinity without fog.
float distanceIntoFog(const Fog& fog, float share);

// True when `b` is more than `distance` from `a`; squared, as the culling compares: no square root
// per object and frame.
bool fartherThan(const glm::vec3& a, const glm::vec3& b, float distance);
