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

// Each channel's brightest texel in the texture of a kind that fades (white for any other kind),
// and the brightest of all of them in each channel.
glm::vec3 brightestTexel(ObjectKind kind);
glm::vec3 brightestUndergrowthTexel();

// How far from a lit lamp undergrowth `share` of the way into the fog may stand and still show
// its light: the lamp's light is read through the fog much less fogged than the lit surfaces round
// it, so undergrowth it lights shows from deep in the fog. The distance at which the lamp's light
// on a texel no brighter than `texel` in any channel, facing it and read through the fog at
// `share`, is under two levels of 255; 0 for a dark light. Deeper in the fog it is shorter.
float lampFadeReach(const Light& lamp, float share, const glm::vec3& texel);

// A frame's fade: where the undergrowth stops being drawn (infinity without fog), and the lamp
// whose light keeps it drawn beyond.
struct FogFade {
    float distance = 0.0f;
    Fog fog;
    Light lamp;
    // The lamp's reach at the fade distance on the brightest undergrowth, the farthest it reaches
    // at any depth in the fog.
    float lampReach = 0.0f;
};

// The fade of a frame with `fog`, the street lamp `lamp` (dark before the power is on) and the fade
// share `share` (the quality's DetailShares::undergrowth).
FogFade fogFadeFor(const Fog& fog, const Light& lamp, float share);

// True when an object of `kind` whose bounding sphere is (`center`, `radius`) is left out of the
// frame, seen from `camera`: it fades, all of its sphere lies beyond the fade distance, and no part
// of it shows the lit lamp's light through the fog: it lies outside the pool of light round the
// lamp's foot, and beyond the lamp's reach on its kind's texture at the depth in the fog of its
// nearest point.
bool fogHidesObject(const FogFade& fade, ObjectKind kind, const glm::vec3& camera, const glm::vec3& center,
                    float radius);

// True when all of the sphere (`center`, `radius`) lies beyond the fog's end seen from `camera`, so
// every fragment of what is inside it is the fog's colour alone (the lamp's light and its glass
// too are read through the fog, and there it leaves nothing); false without fog. Over a frame
// cleared to that colour, with no sky drawn, such an object would paint nothing.
bool fogCoversSphere(const Fog& fog, const glm::vec3& camera, const glm::vec3& center, float radius);
