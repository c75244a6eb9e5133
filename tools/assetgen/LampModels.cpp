#include "LampModels.h"

#include <cmath>

#include "Noise.h"
#include "Surfaces.h"

namespace {
// Texture atlas (512 × 512).
const UvRect kIron{0.0f, 0.0f, 0.5f, 1.0f};
const UvRect kGlass{0.5f, 0.5f, 1.0f, 1.0f};
const UvRect kStone{0.5f, 0.0f, 1.0f, 0.5f};

// Concrete footing, a fluted cast-iron base and a pole up to `top`.
void addPost(Mesh& m, float top, int poleRings) {
    addBox(m, {-0.35f, -0.3f, -0.35f}, {0.35f, 0.25f, 0.35f}, kStone, 4);
    addLathe(m, {0, 0, 0},
             {{0.26f, 0.25f}, {0.26f, 0.4f}, {0.2f, 0.45f}, {0.2f, 0.55f}, {0.15f, 0.7f}, {0.17f, 0.8f}, {0.12f, 1.1f},
              {0.1f, 1.5f}, {0.14f, 1.6f}, {0.09f, 1.7f}},
             12, kIron, false, true);
    std::vector<glm::vec2> pole;
    for (int i = 0; i <= poleRings; ++i) pole.push_back({0.085f - 0.03f * i / poleRings, 1.7f + (top - 1.7f) * i / poleRings});
    addLathe(m, {0, 0, 0}, pole, 8, kIron);
}

// A lantern whose glass runs from y0 to y1 around `at`, with a cap and finial above.
void addLantern(Mesh& m, glm::vec3 at, float y0, float y1, float r) {
    addLathe(m, at, {{0.05f, y0 - 0.12f}, {r * 0.7f, y0 - 0.05f}, {r * 0.75f, y0}}, 6, kIron, true, false);
    addLathe(m, at, {{r * 0.75f, y0}, {r, y1}}, 6, kGlass, false, false);
    addLathe(m, at, {{r * 1.25f, y1}, {r * 1.3f, y1 + 0.04f}, {0.04f, y1 + r * 0.9f}, {0.0f, y1 + r * 1.3f}}, 6, kIron,
             true, false);
    // Corner bars of the frame.
    for (int k = 0; k < 6; ++k) {
        float a = 6.2831853f * k / 6.0f;
        glm::vec3 d(std::cos(a), 0, -std::sin(a));
        addTube(m, {{at + d * (r * 0.78f) + glm::vec3(0, y0, 0), 0.012f}, {at + d * (r * 1.03f) + glm::vec3(0, y1, 0), 0.012f}},
                3, kIron, false, false);
    }
}
}  // namespace

Mesh makeStreetLampMesh() {
    Mesh m;
    addPost(m, 7.0f, 24);
    addLathe(m, {0, 0, 0}, {{0.09f, 6.9f}, {0.16f, 7.05f}, {0.05f, 7.15f}}, 8, kIron);
    addLantern(m, {0, 0, 0}, 7.15f, 7.65f, 0.28f);
    return m;
}

Mesh makeStreetLamp2Mesh() {
    Mesh m;
    addPost(m, 7.4f, 24);
    // Crossbar with scrolls and a lantern hanging from each end.
    addTube(m, {{{-0.95f, 7.25f, 0}, 0.04f}, {{0.0f, 7.35f, 0}, 0.05f}, {{0.95f, 7.25f, 0}, 0.04f}}, 6, kIron);
    for (int s = -1; s <= 1; s += 2) {
        float x = 0.85f * s;
        addTube(m, {{{x, 7.25f, 0}, 0.015f}, {{x, 7.0f, 0}, 0.015f}}, 4, kIron, false, false);
        addTube(m, {{{0.1f * s, 6.6f, 0}, 0.025f}, {{0.5f * s, 6.9f, 0}, 0.025f}, {{0.8f * s, 7.22f, 0}, 0.025f}}, 5,
                kIron);
        addLantern(m, {x, 0, 0}, 6.55f, 6.95f, 0.2f);
    }
    addLathe(m, {0, 0, 0}, {{0.07f, 7.4f}, {0.1f, 7.5f}, {0.0f, 8.0f}}, 8, kIron);
    return m;
}

Image makeStreetLampTexture() {
    Image img(512, 512);
    paintRegion(img, kIron, [](float u, float v) { return paintedMetalSurface(u, v, {0.09f, 0.11f, 0.10f}, 0.2f); }, 1, 4);
    paintRegion(img, kGlass, [](float u, float v) {
        // Frosted glass in near-white: the scene program draws texels this bright (every channel
        // at 0.94 or more) as the lamp's own light once the power is on, tinted by the lamp's
        // colour, so a lit lamp's head glows; before that it is pale glass in the moonlight.
        // A faint brighter band where the bulb sits and a little frosting keep it from looking flat.
        float bulb = std::exp(-((v - 0.45f) * (v - 0.45f)) * 9.0f);
        float frost = tileFbm(u, v, 16, 3, 0.5f, 601);
        float level = 0.965f + 0.025f * bulb + 0.01f * frost;
        return glm::vec3(level);
    });
    paintRegion(img, kStone, concreteSurface);
    return img;
}
