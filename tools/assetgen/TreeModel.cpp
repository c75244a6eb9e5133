#include "TreeModel.h"

#include <cmath>

#include "Rng.h"
#include "Surfaces.h"

namespace {
constexpr float kPi = 3.14159265f;
// The bark's texels fill the left half; the trunk's coordinates keep a margin of 16 texels off its
// sides, where the pattern runs on round the trunk. Filtering and the smaller mipmap levels at the
// trunk's seam then blend bark into bark instead of into the needles beside it, so the seam does not show.
const UvRect kBarkTexels{0.0f, 0.0f, 0.5f, 1.0f};
constexpr float kBarkMargin = 16.0f / 256.0f;  // of the bark's width
const UvRect kBark{0.5f * kBarkMargin, 0.0f, 0.5f - 0.5f * kBarkMargin, 1.0f};
const UvRect kNeedles{0.5f, 0.0f, 1.0f, 1.0f};

// The trunk's radius at height y, flared at the foot.
float trunkRadius(float y) {
    float r = 0.42f * (1.0f - y / 10.5f) + 0.06f;
    if (y < 0.6f) r += 0.12f * (0.6f - y);
    return r;
}

// A cone of triangles from `ring` (closed, counter-clockwise seen from above) to one apex, facing up
// and out, or down and out when `underside`. Texture v runs from ringV to apexV.
void addFan(Mesh& m, glm::vec3 apex, const std::vector<glm::vec3>& ring, float ringV, float apexV, bool underside) {
    Mesh part;
    const int n = static_cast<int>(ring.size());
    for (int c = 0; c <= n; ++c) part.addVertex(ring[c % n], {0, 1, 0}, kNeedles.at(static_cast<float>(c) / n, ringV));
    for (int c = 0; c < n; ++c) {
        const int a = part.addVertex(apex, {0, 1, 0}, kNeedles.at((c + 0.5f) / n, apexV));
        if (underside) part.addTriangle(a, c + 1, c);
        else part.addTriangle(c, c + 1, a);
    }
    part.computeNormals();
    m.append(part);
}

enum class Detail { Full, Mid, Far };

// The spruce in full; its middle model: every tier's tips and underside as they are (the outline
// does not change), each tier's top without its bend, a coarser trunk, and the root flares and
// stubs with a side fewer (at low quality it takes over a few units off, where losing them would
// show); or its far model: the same tiers (the same random draws) with only every second or fourth
// branch tip, each tier a cone over and a cone under them, a coarse trunk and none of the small
// parts fog hides.
Mesh makeSpruce(Detail detail) {
    const bool far = detail == Detail::Far;
    const bool small = detail != Detail::Full;
    Rng rng(0x7EE01);
    Mesh m;
    // Trunk: about 1 unit thick at the foot, tapering to a point inside the crown. Below the crown it is
    // what a walker sees up close, so it gets more rings and sides than the crown needs.
    std::vector<glm::vec2> trunk;
    if (far) {
        // Straight above the flare, and ending just inside the lowest tier, which closes under the
        // trunk: the far crown is closed cones all the way up.
        for (float y : {-0.3f, 0.6f, 3.9f}) trunk.push_back({trunkRadius(y), y});
    } else if (small) {
        for (float y : {-0.3f, 0.0f, 0.3f, 0.6f, 1.5f, 3.4f, 6.3f, 9.3f}) trunk.push_back({trunkRadius(y), y});
    } else {
        for (int i = 0; i <= 16; ++i) {
            float y = -0.3f + 9.6f * i / 16.0f;
            trunk.push_back({trunkRadius(y), y});
        }
    }
    float trunkLength = 0.0f;
    for (std::size_t i = 1; i < trunk.size(); ++i) trunkLength += glm::length(trunk[i] - trunk[i - 1]);
    // Above the lowest tier the crown closes round the trunk on every side: each tier's top runs in
    // to the trunk above the next tier's underside. The full model's trunk stops there (at 5.1, a ring
    // inside the lowest tiers), its bark mapped as along the whole trunk; the rings above it were a
    // tenth of the model's triangles, and nothing outside the crown ever saw them.
    if (!small) {
        while (trunk.back().y > 5.1f + 1e-4f) trunk.pop_back();
    }
    addLathe(m, {0, 0, 0}, trunk, far ? 6 : (small ? 8 : 10), kBark, false, false, trunkLength);

    // Root flares spread the foot so the tree grips the slope.
    for (int k = 0; k < 5; ++k) {
        float a = 2.0f * kPi * (k + rng.uniform(-0.2f, 0.2f)) / 5.0f;
        glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
        if (far) continue;
        addTube(m,
                {{d * 0.15f + glm::vec3(0, 0.55f, 0), 0.16f},
                 {d * 0.55f + glm::vec3(0, 0.15f, 0), 0.12f},
                 {d * 0.95f + glm::vec3(0, -0.15f, 0), 0.05f}},
                small ? 4 : 5, kBark);
    }

    // The bare stretch of trunk below the crown keeps the stubs of its dead lower branches: short,
    // thin, pointing down and out, all within the trunk's collider so nobody walks into one.
    for (int k = 0; k < 9; ++k) {
        float y = rng.uniform(1.3f, 3.1f);
        float a = rng.uniform(0.0f, 2.0f * kPi);
        glm::vec3 d(std::cos(a), 0.0f, std::sin(a));
        float trunkR = 0.42f * (1.0f - y / 10.5f) + 0.06f;
        float len = rng.uniform(0.2f, 0.36f);
        float sag = rng.uniform(0.1f, 0.25f);
        if (far) continue;
        addTube(m,
                {{d * (trunkR - 0.05f) + glm::vec3(0, y, 0), 0.045f},
                 {d * (trunkR + len * 0.6f) + glm::vec3(0, y - 0.06f, 0), 0.03f},
                 {d * (trunkR + len) + glm::vec3(0, y - sag, 0), 0.008f}},
                small ? 3 : 4, kBark);
    }

    // Tiers of branches: each a ragged skirt that droops at the tips, closed underneath. Branch lengths,
    // droop and the tier's centre all wander a little so no two tiers repeat. The lowest tier's tips hang
    // no lower than about 2.6, above a walker's head, so the forest floor is open between the trunks.
    const int tiers = 8, cols = 20;
    for (int t = 0; t < tiers; ++t) {
        float f = static_cast<float>(t) / (tiers - 1);
        float base = 3.35f + t * 0.8f;
        float reach = 3.2f * (1.0f - 0.8f * f) + 0.25f;
        float height = 1.6f - 0.35f * f;
        float spin = rng.uniform(0.0f, 2.0f * kPi);
        glm::vec3 lean(rng.uniform(-0.12f, 0.12f), 0.0f, rng.uniform(-0.12f, 0.12f));
        std::vector<glm::vec3> under, tip, mid, top;
        for (int c = 0; c < cols; ++c) {
            float a = spin + 2.0f * kPi * c / cols;
            glm::vec3 d(std::cos(a), 0.0f, -std::sin(a));
            float r = reach * ((c % 2 == 0) ? rng.uniform(0.85f, 1.12f) : rng.uniform(0.55f, 0.8f));
            float droop = 0.35f * r / 3.0f + rng.uniform(0.0f, 0.25f);
            under.push_back(d * (0.3f * std::min(1.0f, reach / 2.0f)) + glm::vec3(0, base + 0.4f, 0));
            tip.push_back(lean + d * r + glm::vec3(0, base - droop, 0));
            mid.push_back(lean * 0.6f + d * (r * rng.uniform(0.45f, 0.6f)) + glm::vec3(0, base + height * rng.uniform(0.4f, 0.55f), 0));
            top.push_back(d * 0.12f + glm::vec3(0, base + height, 0));
        }
        if (far) {
            // The long tips only (every second column), every fourth on the small upper tiers.
            std::vector<glm::vec3> tips;
            for (int c = 0; c < cols; c += t < tiers / 2 ? 2 : 4) tips.push_back(tip[c]);
            addFan(m, glm::vec3(0, base + 0.4f, 0), tips, 0.3f, 0.0f, true);
            addFan(m, glm::vec3(0, base + height, 0), tips, 0.0f, 1.0f, false);
            continue;
        }
        // Underside and top shaded apart, so the tips keep a crisp edge. In the middle model the top
        // runs straight from the tips to the trunk: its bend at mid-reach is a sliver in the fog.
        addGrid(m, {under, tip}, {kNeedles.u0, 0.0f, kNeedles.u1, 0.3f}, true);
        if (small) addGrid(m, {tip, top}, kNeedles, true);
        else addGrid(m, {tip, mid, top}, kNeedles, true);
    }
    // The leader at the very top.
    addLathe(m, {0, 0, 0}, {{0.22f, 9.2f}, {0.0f, 10.3f}}, far ? 4 : 6, kNeedles, true, false);
    return m;
}
}  // namespace

Mesh makeTreeMesh() { return makeSpruce(Detail::Full); }

Mesh makeTreeMidMesh() { return makeSpruce(Detail::Mid); }

Mesh makeTreeFarMesh() { return makeSpruce(Detail::Far); }

Image makeTreeTexture() {
    Image img(512, 512);
    paintRegion(img, kBarkTexels, [](float s, float v) {
        const float u = (s - kBarkMargin) / (1.0f - 2.0f * kBarkMargin);
        return barkSurface(u - std::floor(u), v);
    });
    // Needles darken from the branch tips (v = 0) in towards the trunk, giving each tier depth.
    paintRegion(img, kNeedles, [](float u, float v) {
        float rv = v * 2.0f - std::floor(v * 2.0f);
        return needleSurface(u, rv) * (1.15f - 0.55f * v);
    });
    return img;
}
