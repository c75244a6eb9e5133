#include "PowerPlantModel.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "Noise.h"
#include "Surfaces.h"

namespace {
constexpr float kPi = 3.14159265f;
// Texture atlas (512 × 512).
const UvRect kPaint{0.0f, 0.5f, 0.5f, 1.0f};
const UvRect kDarkMetal{0.5f, 0.5f, 1.0f, 1.0f};
const UvRect kPanel{0.0f, 0.0f, 0.5f, 0.5f};
const UvRect kConcrete{0.5f, 0.25f, 0.875f, 0.5f};
// Lamp glass (pure white: the scene makes it shine once the power is on) and an indicator window
// (blue alone: lit from behind once the power is on), in the corner beside the concrete.
const UvRect kLampGlass{0.875f, 0.25f, 1.0f, 0.375f};
const UvRect kIndicator{0.875f, 0.375f, 1.0f, 0.5f};
const UvRect kHazard{0.5f, 0.0f, 1.0f, 0.25f};

// A drum lying along x: lathe profile (radius, x) turned from the y axis onto the x axis.
void addDrumAlongX(Mesh& m, glm::vec3 center, const std::vector<glm::vec2>& profile, int segments, UvRect uv,
                   bool caps) {
    Mesh drum;
    addLathe(drum, {0, 0, 0}, profile, segments, uv, caps, caps);
    glm::mat4 t = glm::translate(glm::mat4(1.0f), center) * glm::rotate(glm::mat4(1.0f), -kPi / 2, {0, 0, 1});
    m.append(drum, t);
}

Mesh plantBody(int plinthSub) {
    Mesh m;
    // Plinth with a hazard-striped edge; the west half of its top is split `plinthSub` times per cell.
    const float px = 3.0f, pz = 1.2f, ph = 0.3f;
    addTiledQuad(m, {-px, 0, pz}, {px, 0, pz}, {px, ph, pz}, {-px, ph, pz}, kHazard, 4, 1);
    addTiledQuad(m, {px, 0, -pz}, {-px, 0, -pz}, {-px, ph, -pz}, {px, ph, -pz}, kHazard, 4, 1);
    addTiledQuad(m, {px, 0, pz}, {px, 0, -pz}, {px, ph, -pz}, {px, ph, pz}, kHazard, 2, 1);
    addTiledQuad(m, {-px, 0, -pz}, {-px, 0, pz}, {-px, ph, pz}, {-px, ph, -pz}, kHazard, 2, 1);
    addTiledQuad(m, {-px, ph, pz}, {0, ph, pz}, {0, ph, -pz}, {-px, ph, -pz}, kConcrete, 2, 2, plinthSub);
    addTiledQuad(m, {0, ph, pz}, {px, ph, pz}, {px, ph, -pz}, {0, ph, -pz}, kConcrete, 2, 2);
    // Skid rails the machines are bolted to.
    addBox(m, {-2.9f, ph, 0.55f}, {1.2f, ph + 0.15f, 0.75f}, kDarkMetal);
    addBox(m, {-2.9f, ph, -0.75f}, {1.2f, ph + 0.15f, -0.55f}, kDarkMetal);
    // Generator drum with cooling ribs and end bells.
    float cy = 1.3f;
    std::vector<glm::vec2> drum{{0.55f, -2.8f}, {0.8f, -2.65f}, {0.85f, -2.5f}};
    for (int r = 0; r < 8; ++r) {
        float x = -2.35f + r * 0.3f;
        drum.push_back({0.85f, x - 0.08f});
        drum.push_back({0.95f, x - 0.05f});
        drum.push_back({0.95f, x + 0.05f});
        drum.push_back({0.85f, x + 0.08f});
    }
    drum.push_back({0.85f, -0.1f});
    drum.push_back({0.7f, 0.05f});
    addDrumAlongX(m, {0, cy, 0}, drum, 20, kPaint, true);
    // Feet under the drum.
    addBox(m, {-2.5f, ph + 0.15f, -0.6f}, {-2.2f, cy - 0.6f, 0.6f}, kDarkMetal);
    addBox(m, {-0.6f, ph + 0.15f, -0.6f}, {-0.3f, cy - 0.6f, 0.6f}, kDarkMetal);
    // Engine block, its exhaust stack with a rain cap, and a radiator grille.
    addBox(m, {0.05f, ph + 0.15f, -0.7f}, {1.15f, 2.0f, 0.7f}, kPaint);
    addBox(m, {0.0f, 2.0f, -0.75f}, {1.2f, 2.1f, 0.75f}, kDarkMetal);
    addLathe(m, {0.6f, 0, 0.3f}, {{0.12f, 2.1f}, {0.12f, 2.75f}, {0.14f, 2.78f}, {0.14f, 2.85f}}, 10, kDarkMetal,
             false, true);
    addLathe(m, {0.6f, 0, 0.3f}, {{0.25f, 2.92f}, {0.0f, 3.0f}}, 10, kDarkMetal, true, false);
    addQuad(m, {0.3f, 0.7f, 0.71f}, {0.9f, 0.7f, 0.71f}, {0.9f, 1.8f, 0.71f}, {0.3f, 1.8f, 0.71f}, kDarkMetal);
    // Control cabinet with its panel facing +z.
    addBox(m, {1.4f, ph, -0.8f}, {2.9f, 2.4f, 0.6f}, kPaint, 32);
    addQuad(m, {1.4f, ph, 0.6f}, {2.9f, ph, 0.6f}, {2.9f, 2.4f, 0.6f}, {1.4f, 2.4f, 0.6f}, kPanel);
    addBox(m, {1.3f, 2.4f, -0.9f}, {3.0f, 2.5f, 0.75f}, kDarkMetal);  // drip cap
    // The big lever beside the panel.
    addBox(m, {2.55f, 1.2f, 0.6f}, {2.75f, 1.4f, 0.72f}, kDarkMetal);
    addTube(m, {{{2.65f, 1.3f, 0.7f}, 0.03f}, {{2.65f, 1.65f, 0.85f}, 0.03f}}, 6, kDarkMetal);
    addLathe(m, {2.65f, 0, 0.85f}, {{0.0f, 1.6f}, {0.06f, 1.63f}, {0.06f, 1.72f}, {0.0f, 1.75f}}, 8, kHazard);
    // A caged work lamp on a bracket over the panel, and a long indicator window above the lamps.
    addBox(m, {2.1f, 2.5f, 0.5f}, {2.2f, 2.6f, 1.05f}, kDarkMetal);
    // The cage is closed, and its glass underneath has a face for each side, so nothing inside it
    // shows through the slit between them.
    addBox(m, {1.95f, 2.25f, 0.95f}, {2.35f, 2.5f, 1.25f}, kDarkMetal);
    addQuad(m, {1.95f, 2.24f, 0.95f}, {2.35f, 2.24f, 0.95f}, {2.35f, 2.24f, 1.25f}, {1.95f, 2.24f, 1.25f}, kLampGlass,
            true);
    addQuad(m, {1.97f, 2.27f, 1.26f}, {2.33f, 2.27f, 1.26f}, {2.33f, 2.47f, 1.26f}, {1.97f, 2.47f, 1.26f}, kLampGlass);
    addQuad(m, {1.55f, 2.12f, 0.62f}, {2.75f, 2.12f, 0.62f}, {2.75f, 2.32f, 0.62f}, {1.55f, 2.32f, 0.62f}, kIndicator);
    // Cables from the drum's end to the cabinet.
    for (int i = 0; i < 2; ++i) {
        float z = -0.25f + 0.5f * i;
        addTube(m, {{{-0.05f, cy + 0.4f, z}, 0.05f}, {{0.6f, 2.25f, z}, 0.05f}, {{1.45f, 2.2f, z * 0.5f}, 0.05f}}, 6,
                kDarkMetal);
    }
    return m;
}
}  // namespace

glm::vec3 powerPlantVertexAverageTarget() { return {-1.0f, -1.5f, 0.0f}; }

Mesh makePowerPlantMesh() {
    // The collider sits 1.5 above the vertex average, and the player walks a unit above the drawn ground,
    // so a low average is wanted; choose the plinth tessellation that comes closest in x and y.
    glm::vec3 want = powerPlantVertexAverageTarget();
    Mesh best;
    float bestErr = std::numeric_limits<float>::max();
    for (int sub = 1; sub <= 40; ++sub) {
        Mesh m = plantBody(sub);
        glm::vec3 centre = (m.boundsMin() + m.boundsMax()) * 0.5f;
        glm::vec3 off = m.vertexAverage() - centre;
        float err = std::fabs(off.x - want.x) + 0.5f * std::fabs(off.y - want.y) + 0.00001f * m.triangleCount();
        if (err < bestErr) {
            bestErr = err;
            best = std::move(m);
        }
    }
    return best;
}

Image makePowerPlantTexture() {
    Image img(512, 512);
    paintRegion(img, kPaint, [](float u, float v) { return paintedMetalSurface(u, v, {0.20f, 0.32f, 0.20f}, 0.15f); });
    paintRegion(img, kDarkMetal, [](float u, float v) { return paintedMetalSurface(u, v, {0.14f, 0.14f, 0.15f}, 0.3f); });
    paintRegion(img, kConcrete, concreteSurface);
    paintRegion(img, kLampGlass, [](float, float) { return glm::vec3(1.0f); });
    paintRegion(img, kIndicator, [](float u, float v) {
        // Blue alone, like the house's window glass; darker bars between four cells.
        const float bar = std::fabs(std::fmod(u * 4.0f, 1.0f) - 0.5f) > 0.44f || v < 0.08f || v > 0.92f ? 0.5f : 1.0f;
        return glm::vec3(0.0f, 0.0f, 0.3f * bar);
    });
    paintRegion(img, kHazard, [](float u, float v) {
        float s = std::fmod(u * 4.0f + v * 2.0f, 1.0f);
        glm::vec3 c = s < 0.5f ? glm::vec3(0.75f, 0.6f, 0.1f) : glm::vec3(0.06f);
        return mixColor(c, glm::vec3(0.3f, 0.25f, 0.2f), smoothstep01(0.3f, 0.7f, tileFbm(u, v, 8, 4, 0.5f, 501)) * 0.5f);
    });
    paintRegion(img, kPanel, [](float u, float v) {
        // Grey steel door with two round gauges, a row of lamps and a warning plate.
        glm::vec3 c = paintedMetalSurface(u, v, {0.35f, 0.37f, 0.36f}, 0.1f);
        for (int g = 0; g < 2; ++g) {
            float gx = 0.3f + 0.4f * g, gy = 0.72f;
            float d = std::hypot(u - gx, (v - gy) * 1.4f);
            if (d < 0.13f) {
                c = glm::vec3(0.85f, 0.83f, 0.75f);
                float a = std::atan2(v - gy, u - gx);
                if (std::fabs(std::sin(a * 6.0f)) > 0.97f && d > 0.1f) c = glm::vec3(0.1f);
                // The needle.
                float na = 2.3f - g * 1.4f;
                glm::vec2 dir(std::cos(na), std::sin(na));
                glm::vec2 p(u - gx, (v - gy) * 1.4f);
                float along = p.x * dir.x + p.y * dir.y, across = std::fabs(p.x * dir.y - p.y * dir.x);
                if (along > 0 && along < 0.11f && across < 0.008f) c = glm::vec3(0.7f, 0.05f, 0.05f);
            }
            if (d >= 0.13f && d < 0.15f) c = glm::vec3(0.1f);
        }
        for (int l = 0; l < 4; ++l) {
            float d = std::hypot(u - (0.2f + 0.2f * l), (v - 0.48f) * 1.4f);
            if (d < 0.035f) c = l == 0 ? glm::vec3(0.8f, 0.15f, 0.1f) : glm::vec3(0.2f, 0.5f, 0.2f) * 0.6f;
        }
        if (u > 0.2f && u < 0.8f && v > 0.12f && v < 0.3f) {
            // Yellow warning plate with a black lightning bolt.
            c = glm::vec3(0.8f, 0.65f, 0.1f);
            float x = (u - 0.5f) / 0.3f, y = (v - 0.21f) / 0.09f;
            if (std::fabs(x + y * 0.3f) < 0.12f && std::fabs(y) < 0.8f) c = glm::vec3(0.05f);
        }
        return c;
    });
    return img;
}
