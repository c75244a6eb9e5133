#include "GloamerModel.h"

#include <cmath>

#include "Noise.h"
#include "Surfaces.h"

namespace {
// Texture atlas (512 × 512): skin everywhere but a small bright square for the eyes and a dark one
// for the mouth and the eye sockets.
const UvRect kSkin{0.0f, 0.0f, 0.75f, 1.0f};
const UvRect kEye{0.75f, 0.75f, 1.0f, 1.0f};
const UvRect kDark{0.75f, 0.5f, 1.0f, 0.75f};

void addLimb(Mesh& m, std::vector<TubePoint> points, int segments = 7) { addTube(m, points, segments, kSkin); }
}  // namespace

Mesh makeGloamerMesh() {
    Mesh m;
    // Legs: thin, knees slightly bent, long narrow feet pointing forward.
    for (int s = -1; s <= 1; s += 2) {
        float x = 0.14f * s;
        addLimb(m, {{{x * 0.8f, 1.32f, -0.02f}, 0.075f},
                    {{x, 1.05f, 0.02f}, 0.055f},
                    {{x * 1.1f, 0.74f, 0.09f}, 0.05f},
                    {{x * 1.15f, 0.4f, 0.0f}, 0.04f},
                    {{x * 1.2f, 0.07f, -0.05f}, 0.035f}});
        addLimb(m, {{{x * 1.2f, 0.06f, -0.08f}, 0.035f}, {{x * 1.25f, 0.035f, 0.12f}, 0.03f}, {{x * 1.3f, 0.02f, 0.26f}, 0.012f}}, 5);
    }
    // Pelvis, spine and a narrow chest, stooped forward.
    addLimb(m, {{{0, 1.22f, -0.02f}, 0.09f},
                {{0, 1.38f, -0.03f}, 0.13f},
                {{0, 1.6f, -0.02f}, 0.1f},
                {{0, 1.85f, 0.03f}, 0.15f},
                {{0, 2.08f, 0.1f}, 0.17f},
                {{0, 2.22f, 0.17f}, 0.12f}},
            10);
    // Ribs showing through the skin.
    for (int r = 0; r < 4; ++r) {
        float y = 1.8f + r * 0.09f, z = 0.04f + r * 0.025f;
        addLimb(m, {{{-0.15f, y - 0.04f, z - 0.03f}, 0.01f}, {{-0.1f, y, z + 0.1f}, 0.011f}, {{0, y + 0.01f, z + 0.125f}, 0.009f},
                    {{0.1f, y, z + 0.1f}, 0.011f}, {{0.15f, y - 0.04f, z - 0.03f}, 0.01f}},
                4);
    }
    // Neck craning forward and the long skull.
    addLimb(m, {{{0, 2.2f, 0.15f}, 0.06f}, {{0, 2.38f, 0.26f}, 0.05f}}, 6);
    Mesh head;
    addBlob(head, {0, 2.55f, 0.33f}, {0.12f, 0.21f, 0.14f}, 9, 12, kSkin, [](glm::vec3 d) {
        // Hollow cheeks and a jutting brow.
        float k = 1.0f + 0.05f * fbm3(d.x * 3, d.y * 3, d.z * 3, 2);
        if (d.z > 0.3f && std::fabs(d.y) < 0.3f) k -= 0.12f * (d.z - 0.3f);
        if (d.y > 0.1f && d.y < 0.4f && d.z > 0.5f) k += 0.1f;
        // A narrow, pointed jaw and a long skull swelling out behind.
        if (d.y < -0.3f) k -= 0.35f * (-d.y - 0.3f) * std::fabs(d.x);
        if (d.z < -0.2f && d.y > 0.1f) k += 0.15f * (-d.z - 0.2f) * d.y;
        return k;
    });
    head.computeNormals();
    m.append(head);
    // Sunken sockets and the eyes inside them.
    for (int s = -1; s <= 1; s += 2) {
        glm::vec3 eye(0.05f * s, 2.6f, 0.45f);
        addBlob(m, eye + glm::vec3(0, 0, -0.01f), {0.036f, 0.03f, 0.02f}, 4, 8, kDark);
        addBlob(m, eye + glm::vec3(0, 0, 0.005f), {0.022f, 0.018f, 0.016f}, 4, 8, kEye);
    }
    // A mouth hanging open: a long dark gape under the eyes.
    addBlob(m, {0, 2.42f, 0.42f}, {0.03f, 0.055f, 0.025f}, 4, 8, kDark);
    // Arms hanging past the knees, ending in long fingers.
    for (int s = -1; s <= 1; s += 2) {
        float x = static_cast<float>(s);
        // One shoulder hitched higher than the other.
        float hitch = s < 0 ? 0.05f : 0.0f;
        addLimb(m, {{{0.12f * x, 2.15f + hitch, 0.12f}, 0.07f},
                    {{0.27f * x, 2.12f + hitch, 0.12f}, 0.065f},
                    {{0.33f * x, 1.75f, 0.14f}, 0.045f},
                    {{0.36f * x, 1.45f, 0.2f}, 0.04f},
                    {{0.37f * x, 1.05f, 0.26f}, 0.032f},
                    {{0.37f * x, 0.95f, 0.27f}, 0.04f}});
        for (int f = 0; f < 4; ++f) {
            float spread = (f - 1.5f) * 0.035f;
            glm::vec3 base(0.37f * x + spread * 0.5f, 0.93f, 0.27f + spread);
            addLimb(m, {{base, 0.013f},
                        {base + glm::vec3(0.02f * x, -0.17f, 0.03f + spread * 0.5f), 0.011f},
                        {base + glm::vec3(0.015f * x, -0.3f, 0.07f + spread), 0.008f},
                        {base + glm::vec3(0.0f, -0.4f, 0.13f + spread), 0.003f}},
                    4);
        }
    }
    return m;
}

Image makeGloamerTexture() {
    Image img(512, 512);
    paintRegion(img, kSkin, skinSurface, 3, 4);
    paintRegion(img, kEye, [](float u, float v) {
        // Pale yellow-white, bright enough to glint in the dark.
        return mixColor({1.0f, 0.97f, 0.82f}, {0.9f, 0.8f, 0.45f}, std::fabs(v - 0.5f) + 0.2f * u);
    });
    paintRegion(img, kDark, [](float u, float v) { return glm::vec3(0.03f, 0.015f, 0.02f) * (1.0f + tileFbm(u, v, 8, 2)); });
    return img;
}
