/*
 * Paints six cube faces from one sky defined by direction and writes each as a PNG. For a face,
 * makeSkyFace() first fills in the background along each pixel's direction and then adds the stars
 * on top, so that order matters. generateSky() runs one thread per face, and they all read the
 * same star list, which is built once on first use.
 */
#include "NightSky.h"
#include "WriteFailures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include <glm/geometric.hpp>

#include "Noise.h"
#include "Rng.h"
#include "Surfaces.h"

const char* const kSkyFaceFiles[6] = {"night_right.png", "night_left.png", "night_top.png",
                                      "night_bottom.png", "night_front.png", "night_back.png"};

namespace {
constexpr int kFaceSize = 1024;

struct Star {
    glm::vec3 dir;
    glm::vec3 color;
    float sigma;  // angular radius, radians
};

const std::vector<Star>& stars() {
    // Initialising a local static is thread-safe, so one thread builds the list while the others
    // wait. With the fixed seed, adding or reordering draws changes the stars that follow.
    static const std::vector<Star> list = [] {
        std::vector<Star> s;
        Rng rng(0x57A25);
        for (int i = 0; i < 7000; ++i) {
            // Drawing height and angle evenly spreads points evenly over the sphere; drawing two
            // angles would crowd the poles.
            float y = rng.uniform(-1.0f, 1.0f);
            float a = rng.uniform(0.0f, 6.2831853f);
            float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            glm::vec3 d(r * std::cos(a), y, r * std::sin(a));
            float m = rng.uniform();
            // The sixth power keeps most stars dim: m = 0.5 gives about 0.16, m = 0.9 about 0.60.
            // The same m makes bright stars wider below.
            float bright = 0.15f + 0.85f * m * m * m * m * m * m;
            float t = rng.uniform();
            glm::vec3 tint = t < 0.2f ? glm::vec3(1.0f, 0.85f, 0.7f) : t < 0.5f ? glm::vec3(0.8f, 0.88f, 1.0f) : glm::vec3(1.0f);
            s.push_back({d, tint * bright, 0.0009f + 0.0014f * m * m * m});
        }
        return s;
    }();
    return list;
}

glm::vec3 skyBackground(glm::vec3 d) {
    float y = d.y;
    glm::vec3 zenith(0.004f, 0.007f, 0.022f), horizon(0.05f, 0.055f, 0.1f), below(0.035f, 0.035f, 0.06f);
    glm::vec3 c = y >= 0.0f ? mixColor(horizon, zenith, std::pow(y, 0.45f)) : mixColor(horizon, below, std::min(-y * 4.0f, 1.0f));
    // A faint milky band across the sky, patchy with dust.
    glm::vec3 bandNormal = glm::normalize(glm::vec3(0.35f, 0.45f, 0.82f));
    float off = glm::dot(d, bandNormal);
    float band = std::exp(-off * off / 0.02f);
    float dust = 0.5f + 0.5f * fbm3(d.x * 5.0f, d.y * 5.0f, d.z * 5.0f, 5, 0.55f, 951);
    c += glm::vec3(0.035f, 0.04f, 0.055f) * band * dust * smoothstep01(-0.1f, 0.2f, y);
    return c;
}

// Face axes as the cube-map lookup uses them: direction = major + sc * sAxis + tc * tAxis.
void faceAxes(int face, glm::vec3& major, glm::vec3& sAxis, glm::vec3& tAxis) {
    switch (face) {
        case 0: major = {1, 0, 0}; sAxis = {0, 0, -1}; tAxis = {0, -1, 0}; break;
        case 1: major = {-1, 0, 0}; sAxis = {0, 0, 1}; tAxis = {0, -1, 0}; break;
        case 2: major = {0, 1, 0}; sAxis = {1, 0, 0}; tAxis = {0, 0, 1}; break;
        case 3: major = {0, -1, 0}; sAxis = {1, 0, 0}; tAxis = {0, 0, -1}; break;
        case 4: major = {0, 0, 1}; sAxis = {1, 0, 0}; tAxis = {0, -1, 0}; break;
        default: major = {0, 0, -1}; sAxis = {-1, 0, 0}; tAxis = {0, -1, 0}; break;
    }
}
}  // namespace

glm::vec3 skyFaceDirection(int face, float col, float row, int size) {
    glm::vec3 major, sAxis, tAxis;
    faceAxes(face, major, sAxis, tAxis);
    // Half a pixel is added to aim at pixel centres: at size 1024, column 0 gives about -0.999 and
    // column 1023 about 0.999, so the face edge falls between the pixels of two faces.
    float sc = 2.0f * (col + 0.5f) / size - 1.0f, tc = 2.0f * (row + 0.5f) / size - 1.0f;
    return glm::normalize(major + sAxis * sc + tAxis * tc);
}

Image makeSkyFace(int face, int size) {
    Image img(size, size);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            glm::vec3 c = skyBackground(skyFaceDirection(face, static_cast<float>(col), static_cast<float>(row), size));
            // Ordered dither against banding in the dark gradient.
            static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            c += glm::vec3((bayer[row & 3][col & 3] / 16.0f - 0.47f) / 255.0f);
            img.set(col, row, c);
        }
    glm::vec3 major, sAxis, tAxis;
    faceAxes(face, major, sAxis, tAxis);
    for (const Star& s : stars()) {
        float m = glm::dot(s.dir, major);
        // Stars behind the face or nearly side-on would mirror or blow up in the division by m. A
        // face's corner has m of about 0.58, so nothing visible is lost.
        if (m <= 0.05f) continue;
        // Where the star falls on this face's plane, in pixels; splats reach a few pixels past the edge.
        float sc = glm::dot(s.dir, sAxis) / m, tc = glm::dot(s.dir, tAxis) / m;
        float px = (sc + 1.0f) * 0.5f * size - 0.5f, py = (tc + 1.0f) * 0.5f * size - 0.5f;
        // Three sigmas in pixels, where a pixel at the face centre spans about 2 / size radians:
        // sigma 0.0023 at size 1024 gives 3.5, so reach is 4.
        int reach = 1 + static_cast<int>(3.0f * s.sigma * size / 2.0f);
        if (px < -reach - 1 || py < -reach - 1 || px > size + reach || py > size + reach) continue;
        float fade = smoothstep01(-0.15f, 0.05f, s.dir.y);
        for (int y = static_cast<int>(py) - reach; y <= static_cast<int>(py) + reach + 1; ++y)
            for (int x = static_cast<int>(px) - reach; x <= static_cast<int>(px) + reach + 1; ++x) {
                if (x < 0 || y < 0 || x >= size || y >= size) continue;
                glm::vec3 d = skyFaceDirection(face, static_cast<float>(x), static_cast<float>(y), size);
                // Rounding can lift the dot product just above 1, where acos gives NaN. Measuring
                // the angle on the sphere, not in pixels, lets a star split by an edge match on
                // both faces.
                float ang = std::acos(std::clamp(glm::dot(d, s.dir), -1.0f, 1.0f));
                float w = std::exp(-ang * ang / (2.0f * s.sigma * s.sigma));
                if (w > 0.004f) img.set(x, y, img.get(x, y) + s.color * w * fade);
            }
    }
    return img;
}

void generateSky(const std::filesystem::path& root) {
    // Faces are independent: paint them side by side on the machine's cores.
    std::filesystem::create_directories(root / "skybox");
    std::vector<std::thread> workers;
    // Each thread copies f because the loop changes it, but only refers to root, which stays alive
    // because the joins below finish before the return.
    for (int f = 0; f < 6; ++f)
        workers.emplace_back([&root, f] {
            if (!makeSkyFace(f, kFaceSize).writePng(root / "skybox" / kSkyFaceFiles[f]))
                cannotWrite(kSkyFaceFiles[f]);
        });
    for (std::thread& w : workers) w.join();
}
