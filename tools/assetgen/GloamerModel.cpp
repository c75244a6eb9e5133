#include "GloamerModel.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Noise.h"
#include "Surfaces.h"

namespace {
// Texture atlas (512 × 512): skin on the left three quarters; on the right, bright eyes, the dark
// of the sockets and throat, the teeth, and the raw gums.
const UvRect kSkin{0.0f, 0.0f, 0.75f, 1.0f};
const UvRect kEye{0.75f, 0.75f, 1.0f, 1.0f};
const UvRect kDark{0.75f, 0.5f, 1.0f, 0.75f};
const UvRect kTooth{0.75f, 0.25f, 1.0f, 0.5f};
const UvRect kGum{0.75f, 0.0f, 1.0f, 0.25f};
// The eyes take all their texels from the middle of the eye block: one colour at every distance and
// every mipmap level, the colour the scene shader makes shine.
const UvRect kEyeGlow{0.875f, 0.875f, 0.875f, 0.875f};

// How finely each part is cut: the near model's counts, and the far model's, which stands in deep in
// the fog. The eyes and their sockets are cut the same in both: they burn through any fog, and the
// sockets frame them.
struct GloamerDetail {
    // Sides of the tubes: legs and arms, the spine, the neck, the jaw; toes, fingers and ribs; the
    // claws; the teeth (cones).
    int limbSides, spineSides, neckSides, jawSides, thinSides, clawSides, toothSides;
    // Rings and sides of the blobs.
    int vertebraRings, vertebraSides;
    int bladeRings, bladeSides;
    int skullRings, skullSides;
    int cheekRings, cheekSides;
    int noseRings, noseSides;
    int throatRings, throatSides;
    int gumRings, gumSides;
    // The ends of the toes, fingers, ribs, claws and teeth closed; the claws curled in three steps
    // (else straight from root to tip).
    bool smallCaps, curledClaws;
};
const GloamerDetail kNearDetail{7, 10, 6, 6, 4, 4, 4, /* vertebrae */ 4, 6, /* blades */ 5, 8, /* skull */ 9, 12,
                                /* cheeks */ 4, 8, /* nose */ 3, 6, /* throat */ 6, 12, /* gums */ 3, 10, true, true};
// Deep in the fog the body is a dim shape a hundred pixels tall at most, and a tooth or a claw a
// pixel or two: their ends and curls do not show.
const GloamerDetail kFarDetail{4, 6, 4, 4, 3, 3, 3, /* vertebrae */ 2, 4, /* blades */ 3, 6, /* skull */ 9, 12,
                               /* cheeks */ 4, 8, /* nose */ 2, 4, /* throat */ 4, 8, /* gums */ 2, 6, false, false};

void addLimb(Mesh& m, std::vector<TubePoint> points, int segments) { addTube(m, points, segments, kSkin); }

// A toe, a finger or a rib.
void addThin(Mesh& m, std::vector<TubePoint> points, const GloamerDetail& detail) {
    addTube(m, points, detail.thinSides, kSkin, false, detail.smallCaps);
}

// A hooked claw from base along dir, curling down at the tip.
void addClaw(Mesh& m, glm::vec3 base, glm::vec3 dir, float length, float radius, const GloamerDetail& detail) {
    glm::vec3 down(0.0f, -1.0f, 0.0f);
    const TubePoint root{base, radius}, tip{base + dir * length + down * (length * 0.4f), radius * 0.1f};
    if (!detail.curledClaws) {
        addTube(m, {root, tip}, detail.clawSides, kTooth, false, detail.smallCaps);
        return;
    }
    addTube(m,
            {root,
             {base + dir * (length * 0.5f), radius * 0.75f},
             {base + dir * (length * 0.85f) + down * (length * 0.15f), radius * 0.45f},
             tip},
            detail.clawSides, kTooth, false, detail.smallCaps);
}

// A thin cone from base to tip (a tooth), built upright and turned into place.
void addTooth(Mesh& m, glm::vec3 base, glm::vec3 tip, float radius, const GloamerDetail& detail) {
    Mesh cone;
    float length = glm::length(tip - base);
    addLathe(cone, {0, 0, 0}, {{radius, 0.0f}, {0.0f, length}}, detail.toothSides, kTooth, detail.smallCaps, false);
    glm::vec3 dir = (tip - base) / length, up(0.0f, 1.0f, 0.0f);
    glm::vec3 axis = glm::cross(up, dir);
    glm::mat4 turn(1.0f);
    if (glm::length(axis) > 1e-5f)
        turn = glm::rotate(glm::mat4(1.0f), std::acos(glm::clamp(glm::dot(up, dir), -1.0f, 1.0f)), glm::normalize(axis));
    else if (dir.y < 0.0f)
        turn = glm::rotate(glm::mat4(1.0f), 3.14159265f, glm::vec3(1, 0, 0));
    m.append(cone, glm::translate(glm::mat4(1.0f), base) * turn);
}

// The head, built round its own centre with the face towards +z: a long skull, cheekbones, deep
// sockets with pinpoint eyes, and a lower jaw dropped open under a wide gash of teeth.
Mesh makeHead(const GloamerDetail& detail) {
    Mesh head;
    Mesh skull;
    addBlob(skull, {0, 0.02f, 0}, {0.125f, 0.17f, 0.16f}, detail.skullRings, detail.skullSides, kSkin, [](glm::vec3 d) {
        float k = 1.0f + 0.05f * fbm3(d.x * 3, d.y * 3, d.z * 3, 2);
        // A heavy brow ridge, hollow temples and a skull swelling out behind and above.
        if (d.y > 0.05f && d.y < 0.4f && d.z > 0.55f) k += 0.12f;
        if (std::fabs(d.x) > 0.6f && d.y > 0.0f) k -= 0.08f;
        if (d.z < -0.1f && d.y > 0.0f) k += 0.25f * (-d.z - 0.1f) * (0.5f + d.y);
        // The face is cut away below the brow, where the jaw hangs.
        if (d.y < -0.35f && d.z > 0.2f) k -= 0.25f;
        return k;
    });
    skull.computeNormals();
    head.append(skull);
    // Cheekbones jutting under the eyes.
    for (int s = -1; s <= 1; s += 2)
        addBlob(head, {0.08f * s, -0.015f, 0.095f}, {0.03f, 0.016f, 0.045f}, detail.cheekRings, detail.cheekSides, kSkin);
    // Deep sockets, a little uneven, each holding an eye that burns like an ember, big enough to be
    // seen across the fog from as far as the Gloamer can be sensed.
    for (int s = -1; s <= 1; s += 2) {
        float size = s < 0 ? 1.15f : 0.95f;
        glm::vec3 socket(0.058f * s, 0.04f + (s < 0 ? 0.008f : 0.0f), 0.135f);
        addBlob(head, socket, glm::vec3(0.05f, 0.044f, 0.03f) * size, 5, 8, kDark);
        // Narrowed to slits that slant up towards the temples.
        Mesh eye;
        addBlob(eye, {0, 0, 0}, glm::vec3(0.036f, 0.022f, 0.016f) * size, 4, 8, kEyeGlow);
        head.append(eye, glm::translate(glm::mat4(1.0f), socket + glm::vec3(0.004f * s, 0.004f, 0.028f)) *
                             glm::rotate(glm::mat4(1.0f), 0.3f * s, glm::vec3(0, 0, 1)));
    }
    // Two slits for a nose.
    for (int s = -1; s <= 1; s += 2)
        addBlob(head, {0.012f * s, -0.035f, 0.158f}, {0.008f, 0.018f, 0.008f}, detail.noseRings, detail.noseSides, kDark);
    // The gape: a dark throat wider than the face is deep, with raw gums round it.
    addBlob(head, {0, -0.14f, 0.1f}, {0.1f, 0.075f, 0.05f}, detail.throatRings, detail.throatSides, kDark);
    addBlob(head, {0, -0.075f, 0.11f}, {0.1f, 0.018f, 0.045f}, detail.gumRings, detail.gumSides, kGum);
    // The lower jaw, dropped and pushed forward, narrow and pointed.
    addLimb(head, {{{-0.1f, -0.05f, 0.02f}, 0.02f}, {{-0.075f, -0.19f, 0.09f}, 0.024f}, {{0.0f, -0.24f, 0.14f}, 0.028f},
                   {{0.075f, -0.19f, 0.09f}, 0.024f}, {{0.1f, -0.05f, 0.02f}, 0.02f}},
            detail.jawSides);
    addBlob(head, {0, -0.205f, 0.11f}, {0.07f, 0.018f, 0.045f}, detail.gumRings, detail.gumSides, kGum);
    // Needle teeth: a crooked upper row hanging from the gums, a lower row rising from the jaw.
    const int upper = 11;
    for (int t = 0; t < upper; ++t) {
        float a = -1.25f + 2.5f * t / (upper - 1);
        glm::vec3 base(0.098f * std::sin(a), -0.085f, 0.1f + 0.055f * std::cos(a));
        float length = 0.045f + 0.025f * std::fabs(std::sin(t * 2.3f));
        addTooth(head, base, base + glm::vec3(0.004f * std::sin(t * 1.7f), -length, 0.008f), 0.008f, detail);
    }
    const int lower = 9;
    for (int t = 0; t < lower; ++t) {
        float a = -1.2f + 2.4f * t / (lower - 1);
        glm::vec3 base(0.07f * std::sin(a), -0.2f, 0.105f + 0.045f * std::cos(a));
        float length = 0.04f + 0.02f * std::fabs(std::cos(t * 1.9f));
        addTooth(head, base, base + glm::vec3(0.003f * std::cos(t * 2.1f), length, -0.004f), 0.007f, detail);
    }
    return head;
}

Mesh makeGloamer(const GloamerDetail& detail) {
    Mesh m;
    // Legs that bend backwards like a hound's: thigh forward to the knee, shin back to a raised heel,
    // then down to long splayed toes with claws.
    for (int s = -1; s <= 1; s += 2) {
        float x = 0.13f * s;
        addLimb(m, {{{x * 0.8f, 1.3f, -0.08f}, 0.08f},
                    {{x * 1.05f, 1.1f, 0.02f}, 0.06f},
                    {{x * 1.15f, 0.88f, 0.12f}, 0.05f},
                    {{x * 1.2f, 0.62f, -0.02f}, 0.04f},
                    {{x * 1.25f, 0.38f, -0.14f}, 0.035f},
                    {{x * 1.3f, 0.14f, -0.06f}, 0.03f},
                    {{x * 1.3f, 0.05f, 0.0f}, 0.03f}},
                detail.limbSides);
        for (int t = -1; t <= 1; ++t) {
            glm::vec3 base(x * 1.3f + 0.025f * t, 0.05f, 0.02f);
            glm::vec3 dir = glm::normalize(glm::vec3(0.25f * t + 0.1f * s, -0.05f, 1.0f));
            addThin(m, {{base, 0.018f}, {base + dir * 0.12f, 0.014f}}, detail);
            addClaw(m, base + dir * 0.12f, dir, 0.07f, 0.01f, detail);
        }
    }
    // Pelvis and a spine curled into a hunch, the chest hanging forward from it.
    addLimb(m, {{{0, 1.22f, -0.06f}, 0.1f},
                {{0, 1.38f, -0.09f}, 0.12f},
                {{0, 1.6f, -0.12f}, 0.085f},
                {{0, 1.86f, -0.1f}, 0.13f},
                {{0, 2.06f, -0.02f}, 0.16f},
                {{0, 2.2f, 0.1f}, 0.12f}},
            detail.spineSides);
    // Vertebrae knuckling out along the back, and two shoulder blades standing proud of it.
    for (int v = 0; v < 9; ++v) {
        float t = v / 8.0f;
        glm::vec3 p(0, 1.42f + 0.78f * t, -0.17f - 0.12f * std::sin(t * 3.14159265f) + 0.14f * t * t);
        addBlob(m, p, {0.03f, 0.028f, 0.035f}, detail.vertebraRings, detail.vertebraSides, kSkin);
    }
    for (int s = -1; s <= 1; s += 2)
        addBlob(m, {0.11f * s, 2.03f, -0.17f}, {0.08f, 0.11f, 0.035f}, detail.bladeRings, detail.bladeSides, kSkin);
    // Ribs showing through the skin of a caved-in chest.
    for (int r = 0; r < 5; ++r) {
        float y = 1.74f + r * 0.08f, z = -0.02f + r * 0.03f;
        addThin(m, {{{-0.15f, y - 0.05f, z - 0.1f}, 0.011f}, {{-0.12f, y, z + 0.05f}, 0.012f}, {{0, y + 0.015f, z + 0.12f}, 0.01f},
                    {{0.12f, y, z + 0.05f}, 0.012f}, {{0.15f, y - 0.05f, z - 0.1f}, 0.011f}},
                detail);
    }
    // A long neck thrusting the head forward, and the head cocked to one side.
    addLimb(m, {{{0, 2.17f, 0.14f}, 0.065f}, {{0, 2.3f, 0.24f}, 0.05f}, {{0.01f, 2.42f, 0.33f}, 0.048f}}, detail.neckSides);
    glm::mat4 headPlace = glm::translate(glm::mat4(1.0f), glm::vec3(0.02f, 2.57f, 0.4f)) *
                          glm::rotate(glm::mat4(1.0f), 0.32f, glm::vec3(0, 0, 1)) *
                          glm::rotate(glm::mat4(1.0f), 0.12f, glm::vec3(1, 0, 0));
    m.append(makeHead(detail), headPlace);
    // Arms hanging to the shins with hooked claws; the left one lifted and reaching for whoever it faces.
    for (int s = -1; s <= 1; s += 2) {
        float x = static_cast<float>(s);
        bool reaching = s < 0;
        float hitch = reaching ? 0.06f : 0.0f;
        std::vector<TubePoint> arm{{{0.12f * x, 2.14f + hitch, 0.08f}, 0.07f}, {{0.27f * x, 2.12f + hitch, 0.06f}, 0.06f}};
        glm::vec3 wrist;
        if (reaching) {
            arm.push_back({{0.36f * x, 1.82f, 0.2f}, 0.042f});
            arm.push_back({{0.3f * x, 1.6f, 0.36f}, 0.036f});
            wrist = {0.26f * x, 1.5f, 0.5f};
        } else {
            arm.push_back({{0.36f * x, 1.72f, 0.04f}, 0.042f});
            arm.push_back({{0.4f * x, 1.32f, 0.14f}, 0.036f});
            wrist = {0.4f * x, 0.8f, 0.22f};
        }
        arm.push_back({wrist, 0.03f});
        arm.push_back({wrist + glm::vec3(0, -0.03f, 0.02f), 0.038f});
        addLimb(m, arm, detail.limbSides);
        // Four long bony fingers, each ending in a hooked claw.
        glm::vec3 along = reaching ? glm::normalize(glm::vec3(-0.1f * x, -0.8f, 1.0f)) : glm::vec3(0, -1, 0.12f);
        float reach = reaching ? 0.8f : 1.0f;
        glm::vec3 across = reaching ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        glm::vec3 hand = wrist + glm::vec3(0, -0.04f, 0.02f) + along * 0.03f;
        for (int f = 0; f < 4; ++f) {
            float spread = (f - 1.5f) * 0.03f;
            glm::vec3 base = hand + across * spread;
            glm::vec3 dir = glm::normalize(along + across * (spread * 2.5f));
            glm::vec3 knuckle = base + dir * (0.16f * reach) + glm::vec3(0, 0, 0.02f);
            glm::vec3 end = knuckle + glm::normalize(dir + glm::vec3(0, -0.2f, 0.35f * reach)) * (0.15f * reach);
            addThin(m, {{base, 0.013f}, {knuckle, 0.011f}, {end, 0.008f}}, detail);
            addClaw(m, end, glm::normalize(dir + glm::vec3(0, 0, 0.5f)), 0.09f, 0.008f, detail);
        }
    }
    return m;
}
}  // namespace

Mesh makeGloamerMesh() { return makeGloamer(kNearDetail); }

Mesh makeGloamerFarMesh() { return makeGloamer(kFarDetail); }

Image makeGloamerTexture() {
    Image img(512, 512);
    paintRegion(img, kSkin, skinSurface, 3, 4);
    // Ember orange, one flat colour: no other texture in the game has it, so the scene shader lets
    // exactly these texels shine by themselves.
    paintRegion(img, kEye, [](float, float) { return glm::vec3(1.0f, 90.0f / 255.0f, 8.0f / 255.0f); });
    paintRegion(img, kDark, [](float u, float v) { return glm::vec3(0.03f, 0.012f, 0.015f) * (1.0f + tileFbm(u, v, 8, 2)); });
    // Old bone: yellowed, darker at the root, with hairline cracks.
    paintRegion(img, kTooth, [](float u, float v) {
        glm::vec3 c = mixColor({0.45f, 0.4f, 0.3f}, {0.8f, 0.76f, 0.62f}, v);
        return c * (0.85f + 0.3f * tileFbm(u, v, 4, 3, 0.5f, 211)) * (1.0f - 0.5f * smoothstep01(0.9f, 0.98f, tileRidge(u, v, 3, 2, 212)));
    });
    // Raw, dark-red gums wet with blood.
    paintRegion(img, kGum, [](float u, float v) {
        float wet = tileFbm(u, v, 6, 4, 0.55f, 221);
        return mixColor({0.22f, 0.03f, 0.04f}, {0.45f, 0.06f, 0.07f}, wet);
    });
    return img;
}
