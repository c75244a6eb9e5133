#include "TerrainMaps.h"
#include "WriteFailures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Noise.h"
#include "Surfaces.h"

namespace {
const FlatSpot kSpots[] = {
    {14.0f, -10.0f, 16.0f, 30.0f},  // house, start and the first street lamp
    {-41.0f, 60.0f, 10.0f, 22.0f},  // power plant and the second street lamp
    {-40.0f, -60.0f, 8.0f, 18.0f},  // key in its ring of rocks
    {30.0f, 30.0f, 4.0f, 12.0f},    // where the Gloamer waits
};

// Rolling hills in grey levels 0..1 at world (x, z), before flattening.
float hills(float x, float z) {
    float broad = fbm3(x / 90.0f, z / 90.0f, 0.5f, 3, 0.45f, 901);
    float rolls = fbm3(x / 38.0f, z / 38.0f, 3.5f, 3, 0.5f, 902);
    return 0.4f + 0.62f * broad + 0.16f * rolls;
}
}  // namespace

const FlatSpot* flatSpots(int& count) {
    count = static_cast<int>(sizeof(kSpots) / sizeof(kSpots[0]));
    return kSpots;
}

Image makeHeightmap() {
    const int n = HeightmapLayout::kSize;
    Image img(n, n, 1);
    // Each spot levels to the mean height of its flat disc.
    std::vector<float> level;
    for (const FlatSpot& s : kSpots) {
        float sum = 0.0f;
        int cnt = 0;
        for (float dz = -s.flatRadius; dz <= s.flatRadius; dz += 1.0f)
            for (float dx = -s.flatRadius; dx <= s.flatRadius; dx += 1.0f)
                if (dx * dx + dz * dz <= s.flatRadius * s.flatRadius) {
                    sum += hills(s.x + dx, s.z + dz);
                    ++cnt;
                }
        level.push_back(sum / cnt);
    }
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            float x = -100.0f + 200.0f * col / (n - 1);
            float z = -100.0f + 200.0f * (n - 1 - row) / (n - 1);
            float h = hills(x, z);
            for (std::size_t i = 0; i < level.size(); ++i) {
                const FlatSpot& s = kSpots[i];
                float d = std::hypot(x - s.x, z - s.z);
                float w = 1.0f - smoothstep01(s.flatRadius, s.blendRadius, d);
                h += (level[i] - h) * w;
            }
            img.setGrey(col, row, std::clamp(h, 0.0f, 1.0f));
        }
    return img;
}

Image makeGroundTexture() {
    Image img(512, 512);
    paintImage(img, [](float u, float v) {
        // Patches of bare earth in grass. The grass is clumps of small cells, each its own shade, with a
        // darker gap between them and fine noise for blades; the earth has clods and a few stones.
        float patch = tileFbm(u, v, 4, 4, 0.5f, 911);
        float earthMask = smoothstep01(0.05f, 0.3f, patch);
        float second = 0.0f;
        int id = 0;
        float d = tileCells(u, v, 96, 912u, &second, &id);
        float tone = 0.8f + 0.3f * ((id % 101) / 100.0f);
        float gap = smoothstep01(0.0f, 0.15f, second - d);
        float fine = tileFbm(u, v, 128, 2, 0.5f, 913);
        glm::vec3 grass = glm::vec3(0.12f, 0.2f, 0.085f) * tone * (0.8f + 0.2f * gap) * (0.75f + 0.5f * fine);
        grass = mixColor(grass, glm::vec3(0.19f, 0.21f, 0.1f) * tone, smoothstep01(0.1f, 0.5f, tileFbm(u, v, 8, 3, 0.5f, 914)));
        float clods = tileFbm(u, v, 32, 3, 0.5f, 915);
        glm::vec3 earth = glm::vec3(0.22f, 0.17f, 0.12f) * (0.75f + 0.4f * clods);
        // A few small stones in the bare earth, not a polka-dot pattern.
        float pebble = tileCells(u, v, 64, 916u, &second, &id);
        if (earthMask > 0.6f && pebble < 0.1f && id % 3 == 0)
            earth = mixColor(earth, glm::vec3(0.3f, 0.29f, 0.27f), (0.1f - pebble) * 8.0f);
        return mixColor(grass, earth, earthMask);
    });
    return img;
}

void generateTerrain(const std::filesystem::path& root) {
    if (!makeHeightmap().writePng(root / "terrain" / "heightmap.png")) cannotWrite("heightmap.png");
    if (!makeGroundTexture().writePng(root / "terrain" / "ground_2.png"))
        cannotWrite("ground_2.png");
}
