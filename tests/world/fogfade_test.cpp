#include "world/FogFade.h"

#include "render/SceneLights.h"
#include "support/TestSupport.h"
#include "world/DetailShares.h"
#include "world/ObjectKindFiles.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const Fog gameFog{true, 1.0f, 24.0f, {}};  // the undergrowth fades from 18.25 units at high, 12.5 at low

Light litLamp(const glm::vec3& position) {
    Light lamp = makeStreetLampLight();
    lamp.enabled = true;
    lamp.position = position;
    return lamp;
}

TEST(FogFade, UndergrowthWhollyBeyondTheFadeDistanceIsLeftOutUnlessALitLampReachesIt) {
    const glm::vec3 camera{3.0f, 1.7f, -2.0f};
    const glm::vec3 along{0.0f, 0.0f, -1.0f};
    const Light dark = makeStreetLampLight();
    const glm::vec3 farAway{500.0f, 4.0f, 500.0f};
    struct Case {
        const char* what;
        ObjectKind kind;
        float distance, radius;
        Fog fog;
        Light lamp;
        bool hidden;
        float share = undergrowthFogShare;
    };
    const Case cases[] = {
        {"grass well inside", ObjectKind::Grass1, 10.0f, 0.5f, gameFog, dark, false},
        {"grass wholly beyond", ObjectKind::Grass1, 19.0f, 0.5f, gameFog, dark, true},
        {"grass whose sphere reaches inside", ObjectKind::Grass2, 18.7f, 0.5f, gameFog, dark, false},
        {"bush at the fog's end", ObjectKind::Bush1, 23.0f, 1.0f, gameFog, dark, true},
        {"bush 2 at the fog's end", ObjectKind::Bush2, 23.0f, 1.0f, gameFog, dark, true},
        {"pebbles at the fog's end", ObjectKind::Pebbles, 23.0f, 0.3f, gameFog, dark, true},
        {"a pale flower carries through", ObjectKind::Flower, 23.0f, 0.5f, gameFog, dark, false},
        {"a tree is never left out", ObjectKind::Tree, 23.0f, 1.5f, gameFog, dark, false},
        {"nor a rock", ObjectKind::Rock1, 23.0f, 2.0f, gameFog, dark, false},
        {"nor the key", ObjectKind::Key, 23.0f, 0.5f, gameFog, dark, false},
        {"without fog nothing is", ObjectKind::Grass1, 23.0f, 0.5f, Fog{false, 1.0f, 24.0f, {}}, dark, false},
        {"a lit lamp beside it", ObjectKind::Grass1, 23.0f, 0.5f, gameFog,
         litLamp(camera + along * 23.0f + glm::vec3(4.0f, 4.0f, 0.0f)), false},
        {"a lit lamp far off", ObjectKind::Grass1, 23.0f, 0.5f, gameFog, litLamp(farAway), true},
        {"a dark lamp beside it", ObjectKind::Grass1, 23.0f, 0.5f, gameFog,
         [&] { Light l = litLamp(camera + along * 23.0f); l.enabled = false; return l; }(), true},
        {"at low, grass past half way", ObjectKind::Grass1, 13.5f, 0.5f, gameFog, dark, true, lowDetailShares.undergrowth},
        {"at low, a bush inside half way", ObjectKind::Bush1, 11.0f, 1.0f, gameFog, dark, false,
         lowDetailShares.undergrowth},
        {"at low, a lit lamp beside it", ObjectKind::Grass1, 16.0f, 0.5f, gameFog,
         litLamp(camera + along * 16.0f + glm::vec3(4.0f, 4.0f, 0.0f)), false, lowDetailShares.undergrowth},
        // The lamp 30 units to the side reaches 34.6 units at the fade distance, 34 a unit deeper,
        // and 26 nine tenths of the way into the fog.
        {"at low, a lit lamp that reaches it at its depth", ObjectKind::Grass1, 13.5f, 0.5f, gameFog,
         litLamp(camera + along * 13.5f + glm::vec3(30.0f, 4.0f, 0.0f)), false, lowDetailShares.undergrowth},
        {"at low, a lit lamp that reaches the fade distance but not as deep", ObjectKind::Grass1, 22.0f, 0.5f,
         gameFog, litLamp(camera + along * 22.0f + glm::vec3(30.0f, 4.0f, 0.0f)), true, lowDetailShares.undergrowth},
        // At the fog's very end the lamp's light reaches a few units, but its pool still lights the
        // ground round its foot; past the end nothing shows.
        {"in the pool at the fog's end", ObjectKind::Grass1, 24.4999f, 0.5f, gameFog,
         litLamp(camera + along * 24.5f + glm::vec3(6.0f, 7.0f, 0.0f)), false, lowDetailShares.undergrowth},
        {"in the pool past the fog's end", ObjectKind::Grass1, 24.6f, 0.5f, gameFog,
         litLamp(camera + along * 24.6f + glm::vec3(6.0f, 7.0f, 0.0f)), true, lowDetailShares.undergrowth},
        // Four fifths of the way in, the lamp's light shows on the pale pebbles to 29 units, on
        // the dark green bush only to 24.
        {"pebbles lit by a lamp 26 units off", ObjectKind::Pebbles, 20.0f, 0.5f, gameFog,
         litLamp(camera + along * 20.0f + glm::vec3(26.0f, 4.0f, 0.0f)), false, lowDetailShares.undergrowth},
        {"a bush as far from the same lamp", ObjectKind::Bush1, 20.0f, 0.5f, gameFog,
         litLamp(camera + along * 20.0f + glm::vec3(26.0f, 4.0f, 0.0f)), true, lowDetailShares.undergrowth},
    };
    for (const Case& c : cases) {
        const FogFade fade = fogFadeFor(c.fog, c.lamp, c.share);
        EXPECT_EQ(fogHidesObject(fade, c.kind, camera, camera + along * c.distance, c.radius), c.hidden) << c.what;
    }
}

// Where the lit lamp's reach ends, its light on the brightest undergrowth texel (0.55, lit with the
// scene's ambient and diffuse weights and a full highlight), read through the fog at the share as
// the scene program reads a lamp's light, has fallen to two levels of 255.
TEST(FogFade, TheLampsReachEndsWhereItsLightThroughTheFogFallsToTwoLevels) {
    const Light lamp = litLamp({});
    // Nearer in, the fog has taken less of the lamp's light, so it reaches farther.
    float previous = 0.0f;
    for (float share : {0.999f, 0.9f, undergrowthFogShare, lowDetailShares.undergrowth}) {
        const float reach = lampFadeReach(lamp, share, brightestUndergrowthTexel());
        auto throughFog = [&](float d) {
            const float falloff = lamp.attenuation.x + lamp.attenuation.y * d + lamp.attenuation.z * d * d;
            return 3.5f * (0.8f * 0.55f + 0.1f) / falloff * std::pow(1.0f - share, 0.35f) * 255.0f;
        };
        EXPECT_NEAR(throughFog(reach), 2.0f, 0.01f) << share;
        EXPECT_GT(reach, previous) << share;
        previous = reach;
    }
    Light dark = lamp;
    dark.enabled = false;
    EXPECT_EQ(lampFadeReach(dark, undergrowthFogShare, brightestUndergrowthTexel()), 0.0f);
    // A light that does not fall with distance reaches everywhere.
    Light steady = lamp;
    steady.attenuation = {1.0f, 0.0f, 0.0f};
    EXPECT_TRUE(std::isinf(lampFadeReach(steady, undergrowthFogShare, brightestUndergrowthTexel())));
}

// The lamp's reach is worked out for each kind's brightest texels: they must hold the committed
// art, each channel no darker than the texture's brightest and at most a rounding above it.
TEST(FogFade, TheBrightestTexelsOfEachKindHoldItsTexture) {
    for (const ObjectKindFiles& files : objectKindFiles) {
        if (!objectKindFadesInFog(files.kind)) continue;
        SCOPED_TRACE(files.texture);
        const std::string path = (sourceDir() / "assets" / "resources" / "objects" / files.texture).string();
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        glm::vec3 brightest(0.0f);
        for (int i = 0; i < width * height; ++i)
            for (int c = 0; c < 3; ++c) brightest[c] = std::max(brightest[c], pixels[3 * i + c] / 255.0f);
        stbi_image_free(pixels);
        const glm::vec3 held = brightestTexel(files.kind);
        for (int c = 0; c < 3; ++c) {
            EXPECT_GE(held[c], brightest[c]) << "channel " << c;
            EXPECT_LE(held[c], brightest[c] + 0.015f) << "channel " << c;
            EXPECT_LE(held[c], brightestUndergrowthTexel()[c]) << "channel " << c;
        }
    }
}

// Only what lies wholly beyond the fog's end is covered: a rock whose near side reaches back
// inside still shows it.
TEST(FogFade, TheFogCoversWhatLiesWhollyBeyondItsEnd) {
    const glm::vec3 camera{3.0f, 1.7f, -2.0f};
    const glm::vec3 along = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
    struct Case {
        float distance, radius;
        Fog fog;
        bool covered;
    };
    const Case cases[] = {
        {23.0f, 0.5f, gameFog, false},         {24.4f, 0.5f, gameFog, false},
        {24.6f, 0.5f, gameFog, true},          {25.9f, 2.0f, gameFog, false},
        {26.1f, 2.0f, gameFog, true},          {500.0f, 0.5f, Fog{false, 1.0f, 24.0f, {}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fogCoversSphere(c.fog, camera, camera + along * c.distance, c.radius), c.covered)
            << c.distance << " " << c.radius;
}

}  // namespace
