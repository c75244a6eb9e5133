#include "RockModels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "Noise.h"
#include "Rng.h"
#include "Surfaces.h"

namespace {
constexpr float kPi = 3.14159265f;

// A weathered lump: broad noise for the mass, finer noise for the grain, and flat facets where it split.
Mesh makeBoulder(glm::vec3 radii, int rings, int segments, int seed, float roughness, UvRect uv) {
    Rng rng(static_cast<std::uint64_t>(seed));
    struct Cut {
        glm::vec3 axis;
        float depth;
    };
    std::vector<Cut> cuts;
    for (int p = 0; p < 7; ++p) {
        float y = rng.uniform(-0.6f, 1.0f), a = rng.uniform(0.0f, 2.0f * kPi);
        float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        cuts.push_back({{r * std::cos(a), y, r * std::sin(a)}, rng.uniform(0.7f, 0.86f)});
    }
    Mesh m;
    addBlob(m, {0, 0, 0}, radii, rings, segments, uv, [=](glm::vec3 d) {
        float k = 1.0f + roughness * fbm3(d.x * 1.4f, d.y * 1.4f, d.z * 1.4f, 3, 0.5f, seed) +
                  0.05f * fbm3(d.x * 6.0f, d.y * 6.0f, d.z * 6.0f, 3, 0.5f, seed + 1);
        for (const Cut& c : cuts) k = std::min(k, c.depth / std::max(glm::dot(d, c.axis), 0.01f));
        // A flatter foot where it rests in the ground.
        if (d.y < -0.55f) k = std::min(k, 0.62f / -d.y);
        return k;
    });
    m.computeNormals();
    return m;
}

// The far models sample the same surface on a coarser grid: half the rings and segments.
Mesh makeRock1(bool far) {
    Mesh m = makeBoulder({1.5f, 2.5f, 1.5f}, far ? 7 : 14, far ? 10 : 20, 301, 0.3f, {0, 0, 2, 2});
    fitToBox(m, {-1.5f, 0.0f, -1.5f}, {1.5f, 5.0f, 1.5f});
    return m;
}

Mesh makeRock2(bool far) {
    Mesh m = makeBoulder({4.0f, 2.0f, 2.0f}, far ? 7 : 14, far ? 12 : 24, 321, 0.25f, {0, 0, 3, 1});
    fitToBox(m, {-4.0f, 0.0f, -2.0f}, {4.0f, 4.0f, 2.0f});
    return m;
}

// The same six stones in the same places; far off each is a double pyramid on its widest ring.
Mesh makePebbles(bool far) {
    Rng rng(0x9EB);
    Mesh m;
    for (int i = 0; i < 6; ++i) {
        float a = 2.0f * kPi * (i + rng.uniform(-0.3f, 0.3f)) / 6.0f;
        float r = i == 0 ? 0.0f : rng.uniform(0.15f, 0.32f);
        glm::vec3 size(rng.uniform(0.07f, 0.13f), rng.uniform(0.04f, 0.07f), rng.uniform(0.06f, 0.11f));
        glm::vec3 c(std::cos(a) * r, size.y * 0.6f, std::sin(a) * r);
        Mesh stone;
        addBlob(stone, c, size, far ? 2 : 4, 5, {0, 0, 1, 1}, [=](glm::vec3 d) {
            return 0.85f + 0.25f * noise3(d.x * 2.0f, d.y * 2.0f, d.z * 2.0f, 340 + i);
        });
        stone.computeNormals();
        m.append(stone);
    }
    return m;
}
}  // namespace

Mesh makeRock1Mesh() { return makeRock1(false); }

Mesh makeRock1FarMesh() { return makeRock1(true); }

Image makeRock1Texture() {
    Image img(512, 512);
    paintRegion(img, {0, 0, 1, 1}, [](float u, float v) { return stoneSurface(u, v, {0.42f, 0.42f, 0.44f}, 311); });
    return img;
}

Mesh makeRock2Mesh() { return makeRock2(false); }

Mesh makeRock2FarMesh() { return makeRock2(true); }

Image makeRock2Texture() {
    Image img(512, 512);
    paintRegion(img, {0, 0, 1, 1}, [](float u, float v) { return stoneSurface(u, v, {0.45f, 0.40f, 0.35f}, 331); });
    return img;
}

Mesh makePebblesMesh() { return makePebbles(false); }

Mesh makePebblesFarMesh() { return makePebbles(true); }

Image makePebblesTexture() {
    Image img(256, 256);
    paintRegion(img, {0, 0, 1, 1}, [](float u, float v) { return stoneSurface(u, v, {0.55f, 0.53f, 0.5f}, 351); });
    return img;
}
