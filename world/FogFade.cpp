#include "world/FogFade.h"

#include "world/FarModel.h"
#include "world/ObjectKindFiles.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace {
// The scene program lights a texel t with a light of colour L as L * (0.1 t + 0.7 t * diffuse + 0.1 *
// highlight) (the undergrowth's material): at most L * (0.8 t + 0.1) in each channel.
constexpr float litTexelShare = 0.8f;
constexpr float litHighlight = 0.1f;
// The scene program reads a lamp's light on a surface through the fog as visibility^0.35.
constexpr float lampFogExponent = 0.35f;
constexpr float faintestLevel = 2.0f / 255.0f;
// The scene program's pool of light round the lamp's foot fades out this far from it across the
// ground; inside it the lamp lights the undergrowth brightly enough to show wherever the fog leaves
// anything of it.
constexpr float lampPoolRadius = 8.0f;

// Share of the way from where the fog begins to where it is total at `distance` from the camera.
float shareIntoFog(const Fog& fog, float distance) {
    return glm::clamp((distance - fog.start) / glm::max(fog.end - fog.start, 1e-4f), 0.0f, 1.0f);
}

// True when some part of the sphere (`center`, `radius`) of an object of `kind` shows the lamp's
// light through the fog, seen from `camera`: within the pool round its foot, or within its reach on
// the kind's texture at the depth in the fog of the sphere's nearest point (the least fogged),
// measured to the sphere's nearest point.
bool lampLightShows(const FogFade& fade, ObjectKind kind, const glm::vec3& camera, const glm::vec3& center,
                    float radius) {
    const float share = shareIntoFog(fade.fog, glm::distance(camera, center) - radius);
    if (share >= 1.0f) return false;
    const glm::vec3 across = center - fade.lamp.position;
    const float pool = lampPoolRadius + radius;
    if (across.x * across.x + across.z * across.z <= pool * pool) return true;
    return !fartherThan(fade.lamp.position, center, lampFadeReach(fade.lamp, share, brightestTexel(kind)) + radius);
}
}  // namespace

bool objectKindFadesInFog(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Bush1:
    case ObjectKind::Bush2:
    case ObjectKind::Grass1:
    case ObjectKind::Grass2:
    case ObjectKind::Pebbles: return true;
    default: return false;
    }
}

glm::vec3 brightestTexel(ObjectKind kind) {
    // Each channel's brightest texel of the kind's texture, rounded up (the asset tests hold them
    // to the committed art).
    switch (kind) {
    case ObjectKind::Bush1: return {0.21f, 0.37f, 0.16f};
    case ObjectKind::Bush2: return {0.22f, 0.40f, 0.19f};
    case ObjectKind::Grass1: return {0.28f, 0.44f, 0.20f};
    case ObjectKind::Grass2: return {0.44f, 0.40f, 0.24f};
    case ObjectKind::Pebbles: return {0.55f, 0.53f, 0.50f};
    default: return glm::vec3(1.0f);
    }
}

glm::vec3 brightestUndergrowthTexel() {
    // Over the kinds that fade, as objectKindFadesInFog names them; the same every frame.
    static const glm::vec3 brightest = [] {
        glm::vec3 b(0.0f);
        for (const ObjectKindFiles& files : objectKindFiles)
            if (objectKindFadesInFog(files.kind)) b = glm::max(b, brightestTexel(files.kind));
        return b;
    }();
    return brightest;
}

float lampFadeReach(const Light& lamp, float share, const glm::vec3& texel) {
    const glm::vec3 lit = lamp.color * (litTexelShare * texel + litHighlight);
    const float brightest = glm::max(lit.r, glm::max(lit.g, lit.b));
    if (!lamp.enabled || brightest <= 0.0f) return 0.0f;
    const float seen = std::pow(1.0f - share, lampFogExponent);
    // The light falls as colour / (c + l d + q d^2): the reach is where that falloff has grown to
    // `needed`.
    const float needed = brightest * seen / faintestLevel;
    const float c = lamp.attenuation.x - needed, l = lamp.attenuation.y, q = lamp.attenuation.z;
    if (c >= 0.0f) return 0.0f;
    if (q <= 0.0f) return l > 0.0f ? -c / l : std::numeric_limits<float>::infinity();
    return (-l + std::sqrt(l * l - 4.0f * q * c)) / (2.0f * q);
}

FogFade fogFadeFor(const Fog& fog, const Light& lamp, float share) {
    return FogFade{distanceIntoFog(fog, share), fog, lamp, lampFadeReach(lamp, share, brightestUndergrowthTexel())};
}

bool fogHidesObject(const FogFade& fade, ObjectKind kind, const glm::vec3& camera, const glm::vec3& center,
                    float radius) {
    // The whole sphere beyond a distance: its centre beyond the distance and the radius. Without
    // fog the distance is infinite, and nothing is beyond it.
    if (!objectKindFadesInFog(kind) || !fartherThan(camera, center, fade.distance + radius)) return false;
    // A dark lamp reaches nothing, even an object round its own foot. Most undergrowth lies beyond
    // the farthest reach, and takes no square root to find it.
    if (fade.lampReach <= 0.0f || fartherThan(fade.lamp.position, center, fade.lampReach + radius)) return true;
    return !lampLightShows(fade, kind, camera, center, radius);
}

bool fogCoversSphere(const Fog& fog, const glm::vec3& camera, const glm::vec3& center, float radius) {
    return fog.enabled && fartherThan(camera, center, fog.end + radius);
}
