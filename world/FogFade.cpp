#include "world/FogFade.h"

#include "world/FarModel.h"

#include <glm/common.hpp>

#include <cmath>
#include <limits>

namespace {
// The brightest undergrowth texel (0.55, the pebbles') as the scene program lights it: ambient and
// diffuse weights 0.1 and 0.7 of the texel, the highlight's 0.1 on top.
constexpr float brightestLitShare = 0.8f * 0.55f + 0.1f;
// The scene program reads a lamp's light on a surface through the fog as visibility^0.35.
constexpr float lampFogExponent = 0.35f;
constexpr float faintestLevel = 2.0f / 255.0f;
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

float lampFadeReach(const Light& lamp, float share) {
    const float brightest = glm::max(lamp.color.r, glm::max(lamp.color.g, lamp.color.b));
    if (!lamp.enabled || brightest <= 0.0f) return 0.0f;
    const float seen = std::pow(1.0f - share, lampFogExponent);
    // The light falls as colour / (c + l d + q d^2): the reach is where that falloff has grown to
    // `needed`.
    const float needed = brightest * brightestLitShare * seen / faintestLevel;
    const float c = lamp.attenuation.x - needed, l = lamp.attenuation.y, q = lamp.attenuation.z;
    if (c >= 0.0f) return 0.0f;
    if (q <= 0.0f) return l > 0.0f ? -c / l : std::numeric_limits<float>::infinity();
    return (-l + std::sqrt(l * l - 4.0f * q * c)) / (2.0f * q);
}

FogFade fogFadeFor(const Fog& fog, const Light& lamp, float share) {
    return FogFade{distanceIntoFog(fog, share), lamp.position, lampFadeReach(lamp, share)};
}

bool fogHidesObject(const FogFade& fade, ObjectKind kind, const glm::vec3& camera, const glm::vec3& center,
                    float radius) {
    // The whole sphere beyond a distance: its centre beyond the distance and the radius. Without
    // fog the distance is infinite, and nothing is beyond it.
    if (!objectKindFadesInFog(kind) || !fartherThan(camera, center, fade.distance + radius)) return false;
    // A dark lamp reaches nothing, even an object round its own foot.
    return fade.lampReach <= 0.0f || fartherThan(fade.lampPosition, center, fade.lampReach + radius);
}
