#pragma once
// When the fog hides the undergrowth. Deep in the fog a grass tuft, a bush or a few pebbles (dark,
// low things) differ from the fog's colour by a few levels of 255 in a handful of pixels, yet each
// costs the game thread its triangles on software GL; beyond the fade distance they are left out
// of the frame. Their culling, colliders and picking stay as they are: only the draw is skipped.
#include "render/Fog.h"
#include "render/Light.h"
#include "world/ObjectKind.h"

#include <glm/vec3.hpp>

// Share of the way from where the fog begins to where it is total beyond which the undergrowth is
// not drawn at high quality (low's is in world/DetailShares.h): there the fog has taken three
// quarters of its colour, and the rest of a texture no brighter than 0.55 under the moon and the
// lantern is a few levels above the fog's.
inline constexpr float undergrowthFogShare = 0.75f;

// The kinds that fade: the dark, low undergrowth planted by the hundred. The pale flowers are not
// among them (their petals carry through the fog), nor anything the player looks for.
bool objectKindFadesInFog(ObjectKind kind);

// How far from a lit lamp the undergrowth stays drawn to the fog's end: the lamp's light is read
// through the fog much less fogged than the lit surfaces round it, so undergrowth it lights shows
// from deep in the fog. The distance at which the light on the brightest undergrowth, read
// through the fog at the fade share `share`, is under two levels of 255; 0 for a dark light.
float lampFadeReach(const Light& lamp, float share);

// A frame's fade: where the undergrowth stops being drawn (infinity without fog), and round which
// lamp it is drawn anyway.
struct FogFade {
    float distance = 0.0f;
    glm::vec3 lampPosition{0.0f};
    float lampReach = 0.0f;
};

// The fade of a frame with `fog`, the street lamp `lamp` (dark before the power is on) and the fade
// share `share` (the quality's DetailShares::undergrowth).
FogFade fogFadeFor(const Fog& fog, const Light& lamp, float share);

// True when an object of `kind` whose bounding sphere is (`center`, `radius`) is left out of the
// frame, seen from `camera`: it fades, all of its sphere lies beyond the fade distance, and none of
// it within the lit lamp's reach.
bool fogHidesObject(const FogFade& fade, ObjectKind kind, const glm::vec3& camera, const glm::vec3& center,
                    float radius);
