#include "PlantModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "Noise.h"
#include "Rng.h"
#include "Surfaces.h"

namespace {
constexpr float kPi = 3.14159265f;

// A tapered, bent, two-sided strip from `root` along `dir` (horizontal lean) up to `height`:
// `widths` gives the half width at each of the evenly spaced rows, the last one usually 0 (a point).
void addBlade(Mesh& m, glm::vec3 root, glm::vec3 lean, float height, const std::vector<float>& widths, UvRect uv,
              float bend) {
    int rows = static_cast<int>(widths.size());
    glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), lean + glm::vec3(0.001f, 0, 0.001f)));
    std::vector<glm::vec3> centers;
    for (int r = 0; r < rows; ++r) {
        float t = static_cast<float>(r) / (rows - 1);
        // Rises and then bends over along `lean`.
        centers.push_back(root + lean * (t * t * bend) + glm::vec3(0, height * t * (1.0f - 0.3f * t * t * bend), 0));
    }
    for (int face = 0; face < 2; ++face) {
        Mesh part;
        for (int r = 0; r < rows; ++r) {
            float t = static_cast<float>(r) / (rows - 1);
            glm::vec3 s = side * widths[r] * (face == 0 ? 1.0f : -1.0f);
            part.addVertex(centers[r] - s, {0, 1, 0}, uv.at(0.0f, t));
            part.addVertex(centers[r] + s, {0, 1, 0}, uv.at(1.0f, t));
        }
        for (int r = 0; r + 1 < rows; ++r) {
            int a = 2 * r, b = a + 1, c = a + 2, d = a + 3;
            if (widths[r + 1] > 1e-5f) {
                part.addTriangle(a, b, d);
                part.addTriangle(a, d, c);
            } else {
                part.addTriangle(a, b, d);
            }
        }
        part.computeNormals();
        m.append(part);
    }
}

// A lumpy ball of leaves.
void addLeafLump(Mesh& m, glm::vec3 center, glm::vec3 radii, int seed, UvRect uv, int rings, int segments) {
    Mesh lump;
    addBlob(lump, center, radii, rings, segments, uv, [seed](glm::vec3 d) {
        return 0.82f + 0.3f * fbm3(d.x * 2.2f, d.y * 2.2f, d.z * 2.2f, 3, 0.5f, seed);
    });
    // A flat-ish underside so the bush sits on the ground.
    for (Vertex& v : lump.vertices) v.position.y = std::max(v.position.y, -0.05f);
    lump.computeNormals();
    m.append(lump);
}

// A main mound with smaller clumps of leaves pushing out round it and on top; `far` makes each
// lump from fewer rings and segments, the same lumps in the same places.
Mesh makeBush1(bool far) {
    Rng rng(0xB1);
    Mesh m;
    UvRect leaves{0, 0, 2, 1};
    addLeafLump(m, {0.0f, 0.4f, 0.0f}, {0.55f, 0.45f, 0.52f}, 3, leaves, far ? 4 : 7, far ? 6 : 10);
    for (int i = 0; i < 6; ++i) {
        float a = 2.0f * kPi * (i + rng.uniform(-0.25f, 0.25f)) / 6.0f;
        float r = rng.uniform(0.3f, 0.45f);
        glm::vec3 c(std::cos(a) * r, rng.uniform(0.25f, 0.55f), std::sin(a) * r);
        float s = rng.uniform(0.22f, 0.32f);
        addLeafLump(m, c, {s, s * 0.85f, s}, 10 + i, leaves, far ? 3 : 5, far ? 5 : 7);
    }
    return m;
}
}  // namespace

Mesh makeBush1Mesh() { return makeBush1(false); }

Mesh makeBush1FarMesh() { return makeBush1(true); }

Image makeBush1Texture() {
    Image img(512, 512);
    paintRegion(img, {0, 0, 1, 1}, [](float u, float v) { return leafSurface(u, v, {0.16f, 0.30f, 0.13f}); });
    return img;
}

namespace {
// Broad leaves in two rings, the inner ones more upright; a leaf is pointed at both ends. `far`
// bends each leaf in three steps instead of five: the same leaves, as long and as wide.
Mesh makeBush2(bool far) {
    Rng rng(0xB2);
    Mesh m;
    const std::vector<float> widths = far ? std::vector<float>{0.02f, 0.16f, 0.12f, 0.0f}
                                          : std::vector<float>{0.02f, 0.13f, 0.17f, 0.14f, 0.07f, 0.0f};
    for (int i = 0; i < 11; ++i) {
        bool inner = i >= 7;
        float a = 2.0f * kPi * i / (inner ? 4.0f : 7.0f) + (inner ? 0.4f : 0.0f) + rng.uniform(-0.2f, 0.2f);
        glm::vec3 lean(std::cos(a), 0.0f, std::sin(a));
        float len = inner ? rng.uniform(0.6f, 0.8f) : rng.uniform(0.75f, 0.95f);
        addBlade(m, lean * 0.05f, lean * len, inner ? 0.75f : 0.5f, widths, {0, 0, 1, 1}, inner ? 0.7f : 1.0f);
    }
    return m;
}
}  // namespace

Mesh makeBush2Mesh() { return makeBush2(false); }

Mesh makeBush2FarMesh() { return makeBush2(true); }

Image makeBush2Texture() {
    // One leaf across the image: a midrib along v and side veins, darker at the edges.
    Image img(512, 512);
    paintImage(img, [](float u, float v) {
        float across = std::fabs(u - 0.5f) * 2.0f;
        v = 1.0f - v;
        float rib = 1.0f - smoothstep01(0.0f, 0.04f, across);
        float veins = 1.0f - smoothstep01(0.0f, 0.08f, std::fabs(std::fmod(v * 9.0f + across * 2.5f, 1.0f) - 0.5f));
        glm::vec3 c = glm::vec3(0.11f, 0.26f, 0.12f) * (0.75f + 0.35f * tileFbm(u, v, 16, 4, 0.5f, 201));
        c *= 1.0f - 0.45f * across * across;
        c += glm::vec3(0.09f, 0.13f, 0.06f) * (rib + 0.4f * veins * (1.0f - across));
        return c;
    });
    return img;
}

namespace {
const UvRect kStem{0.0f, 0.0f, 0.5f, 1.0f};
const UvRect kPetal{0.5f, 0.5f, 1.0f, 1.0f};
const UvRect kHeart{0.5f, 0.0f, 1.0f, 0.5f};
}  // namespace

namespace {
// `far` makes the stem a side fewer and the heart from fewer rings: the same leaves and petals,
// the pale part that carries through the fog.
Mesh makeFlower(bool far) {
    Mesh m;
    addTube(m, {{{0, 0, 0}, 0.018f}, {{0.02f, 0.3f, 0.01f}, 0.014f}, {{0.0f, 0.58f, 0.03f}, 0.012f}}, far ? 3 : 4,
            kStem);
    addBlade(m, {0, 0.02f, 0}, {0.2f, 0, 0.05f}, 0.25f, {0.01f, 0.05f, 0.04f, 0.0f}, kStem, 1.0f);
    addBlade(m, {0, 0.02f, 0}, {-0.18f, 0, -0.08f}, 0.22f, {0.01f, 0.05f, 0.04f, 0.0f}, kStem, 1.0f);
    // Six petals round a small heart, tipped up a little towards the sky.
    glm::vec3 head(0.0f, 0.6f, 0.03f);
    for (int i = 0; i < 6; ++i) {
        float a = 2.0f * kPi * i / 6.0f;
        glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
        glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), d);
        glm::vec3 base = head + d * 0.02f;
        glm::vec3 tip = head + d * 0.14f + glm::vec3(0, 0.05f, 0);
        glm::vec3 l = head + d * 0.08f + side * 0.045f + glm::vec3(0, 0.02f, 0);
        glm::vec3 r = head + d * 0.08f - side * 0.045f + glm::vec3(0, 0.02f, 0);
        addQuad(m, base, r, tip, l, kPetal, true);
    }
    addBlob(m, head + glm::vec3(0, 0.01f, 0), {0.03f, 0.02f, 0.03f}, far ? 2 : 3, far ? 4 : 6, kHeart);
    return m;
}
}  // namespace

Mesh makeFlowerMesh() { return makeFlower(false); }

Mesh makeFlowerFarMesh() { return makeFlower(true); }

Image makeFlowerTexture() {
    Image img(256, 256);
    paintRegion(img, kStem, [](float u, float v) { return grassSurface(u, v, {0.16f, 0.34f, 0.14f}); });
    paintRegion(img, kPetal, [](float u, float v) {
        // Pale violet-white petals with darker streaks towards the heart: bright under moonlight.
        float streak = 0.5f + 0.5f * std::sin(u * 40.0f);
        glm::vec3 c = mixColor({0.55f, 0.45f, 0.75f}, {0.92f, 0.9f, 0.98f}, v * 0.8f + 0.2f);
        return c * (0.9f + 0.1f * streak);
    });
    paintRegion(img, kHeart, [](float u, float v) {
        return glm::vec3(0.85f, 0.7f, 0.2f) * (0.7f + 0.3f * tileFbm(u, v, 16, 2, 0.5f, 211));
    });
    return img;
}

namespace {
// One blade of a tuft: where it stands, where it leans and how far, its height, half width at the
// root, texture column and bend.
struct TuftBlade {
    glm::vec3 root, lean;
    float height, width;
    UvRect uv;
    float bend;
};

std::vector<TuftBlade> tuftBlades(int blades, float minH, float maxH, std::uint64_t seed) {
    Rng rng(seed);
    std::vector<TuftBlade> out;
    for (int i = 0; i < blades; ++i) {
        float a = 2.0f * kPi * rng.uniform();
        float r = 0.12f * std::sqrt(rng.uniform());
        glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
        float h = rng.uniform(minH, maxH);
        float w = rng.uniform(0.018f, 0.03f);
        // Columns of the texture strip pick a varied blade colour.
        float u = rng.uniform(0.0f, 0.8f);
        // The bend is drawn before the lean, as the tufts were first made.
        float bend = rng.uniform(0.4f, 1.0f);
        glm::vec3 lean = d * rng.uniform(0.1f, 0.3f) * h;
        out.push_back({d * r, lean, h, w, {u, 0, u + 0.2f, 1}, bend});
    }
    return out;
}

// `count` of the blades for a far tuft: first each blade that reaches farthest from the tuft's axis
// somewhere up its height, so the outline stays, then the others in turn.
std::vector<TuftBlade> farTuftBlades(const std::vector<TuftBlade>& blades, std::size_t count) {
    constexpr int bands = 10, steps = 16;
    float top = 0.0f;
    for (const TuftBlade& b : blades) top = std::max(top, b.height);
    std::vector<float> bestReach(bands, -1.0f);
    std::vector<int> bestBlade(bands, -1);
    for (std::size_t i = 0; i < blades.size(); ++i) {
        const TuftBlade& b = blades[i];
        for (int k = 0; k <= steps; ++k) {
            // Along the blade's centre line as addBlade bends it.
            float t = static_cast<float>(k) / steps;
            glm::vec3 p = b.root + b.lean * (t * t * b.bend) +
                          glm::vec3(0, b.height * t * (1.0f - 0.3f * t * t * b.bend), 0);
            int band = std::min(bands - 1, static_cast<int>(p.y / top * bands));
            float reach = std::hypot(p.x, p.z);
            if (reach > bestReach[band]) {
                bestReach[band] = reach;
                bestBlade[band] = static_cast<int>(i);
            }
        }
    }
    std::vector<bool> keep(blades.size(), false);
    for (int i : bestBlade)
        if (i >= 0) keep[i] = true;
    std::size_t kept = static_cast<std::size_t>(std::count(keep.begin(), keep.end(), true));
    for (std::size_t i = 0; i < blades.size() && kept < count; ++i)
        if (!keep[i]) {
            keep[i] = true;
            ++kept;
        }
    std::vector<TuftBlade> out;
    for (std::size_t i = 0; i < blades.size(); ++i)
        if (keep[i]) out.push_back(blades[i]);
    return out;
}

// A tuft of `blades` blades; `far` keeps about half of them, each a little wider, so from afar the
// tuft is as thick and as tall, with the same blades at its edge.
Mesh makeTuft(int blades, float minH, float maxH, std::uint64_t seed, bool far) {
    std::vector<TuftBlade> chosen = tuftBlades(blades, minH, maxH, seed);
    if (far) chosen = farTuftBlades(chosen, (chosen.size() + 1) / 2);
    const float widen = far ? 1.3f : 1.0f;
    Mesh m;
    for (const TuftBlade& b : chosen) {
        const float w = b.width * widen;
        addBlade(m, b.root, b.lean, b.height, {w, w * 0.7f, 0.0f}, b.uv, b.bend);
    }
    return m;
}
}  // namespace

Mesh makeGrass1Mesh() { return makeTuft(15, 0.25f, 0.55f, 0x61A55, false); }

Mesh makeGrass1FarMesh() { return makeTuft(15, 0.25f, 0.55f, 0x61A55, true); }

Image makeGrass1Texture() {
    Image img(256, 256);
    paintImage(img, [](float u, float v) {
        glm::vec3 base(0.06f, 0.14f, 0.05f), tip(0.28f, 0.45f, 0.2f);
        float t = 1.0f - v;
        float hue = tileFbm(u, 0.0f, 8, 2, 0.5f, 221);
        glm::vec3 c = mixColor(base, tip + glm::vec3(0.06f, 0.0f, -0.03f) * hue, t);
        return c * (0.85f + 0.25f * tileFbm(u, v, 32, 3, 0.5f, 222));
    });
    return img;
}

namespace {
// Eleven blades and three seed stalks with a thin head each; `far` as for the tuft, and each head a
// side fewer.
Mesh makeGrass2(bool far) {
    Mesh m = makeTuft(11, 0.5f, 0.95f, 0x61A56, far);
    Rng rng(0x5EED);
    for (int i = 0; i < 3; ++i) {
        float a = 2.0f * kPi * (i + rng.uniform()) / 3.0f;
        glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
        float h = rng.uniform(0.9f, 1.15f);
        glm::vec3 top = d * 0.12f + glm::vec3(0, h, 0);
        glm::vec3 head = d * 0.16f + glm::vec3(0, h + 0.14f, 0);
        addTube(m, {{d * 0.02f, 0.008f}, {top, 0.006f}}, 3, {0.9f, 0, 1.0f, 0.5f}, false, false);
        addTube(m, {{top, 0.01f}, {(top + head) * 0.5f, 0.022f}, {head, 0.0f}}, far ? 3 : 4,
                {0.9f, 0.5f, 1.0f, 1.0f}, false);
    }
    return m;
}
}  // namespace

Mesh makeGrass2Mesh() { return makeGrass2(false); }

Mesh makeGrass2FarMesh() { return makeGrass2(true); }

Image makeGrass2Texture() {
    Image img(256, 256);
    paintImage(img, [](float u, float v) {
        glm::vec3 base(0.16f, 0.18f, 0.08f), tip(0.55f, 0.5f, 0.3f);
        float t = 1.0f - v;
        glm::vec3 c = mixColor(base, tip, t * (0.7f + 0.3f * tileFbm(u, 0.0f, 8, 2, 0.5f, 231)));
        return c * (0.85f + 0.25f * tileFbm(u, v, 32, 3, 0.5f, 232));
    });
    return img;
}
