#include "IconArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "Canvas.h"

namespace {
// Colours of the model's own texture: near-black skin, pale yellow eyes, bone teeth, raw gums.
const glm::vec3 kSkin{0.045f, 0.045f, 0.055f};
const glm::vec3 kRim{0.20f, 0.17f, 0.18f};
const glm::vec3 kEye{1.0f, 0.94f, 0.62f};
const glm::vec3 kGlow{1.0f, 0.55f, 0.20f};
const glm::vec3 kTooth{0.90f, 0.86f, 0.74f};
const glm::vec3 kGum{0.38f, 0.02f, 0.04f};
const glm::vec3 kThroat{0.02f, 0.0f, 0.0f};
const glm::vec3 kBadgeCentre{0.55f, 0.04f, 0.05f};
const glm::vec3 kBadgeEdge{0.10f, 0.0f, 0.01f};

// Signed distance to a rounded square filling the unit square with a small margin; < 0 inside.
float badgeDistance(glm::vec2 p) {
    const float half = 0.47f, radius = 0.16f;
    const glm::vec2 q = glm::abs(p - glm::vec2(0.5f)) - glm::vec2(half - radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Ellipse test as a scaled distance: < 1 inside.
float ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii, float angle = 0.0f) {
    glm::vec2 d = p - centre;
    const float c = std::cos(angle), s = std::sin(angle);
    d = glm::vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
    return glm::length(d / radii);
}

struct Eye {
    glm::vec2 centre;
    float angle;
};
// Slanted down towards the nose: the look of something that has already seen you.
const Eye kEyes[2] = {{{0.355f, 0.43f}, 0.38f}, {{0.645f, 0.43f}, -0.38f}};
const glm::vec2 kEyeRadii{0.115f, 0.052f};

const glm::vec2 kMouthCentre{0.5f, 0.725f};
const glm::vec2 kMouthRadii{0.205f, 0.095f};

// Sharp teeth from the upper and lower edges of the mouth; `x` across the mouth in -1..1.
bool inTooth(glm::vec2 p) {
    const float x = (p.x - kMouthCentre.x) / kMouthRadii.x;
    if (std::abs(x) >= 1.0f) return false;
    const float edge = kMouthRadii.y * std::sqrt(1.0f - x * x);
    const int teeth = 5;
    const float f = (x + 1.0f) * 0.5f * teeth;
    const float tip = 1.0f - std::abs(2.0f * (f - std::floor(f)) - 1.0f);
    const float length = 0.085f * tip;
    const float fromTop = p.y - (kMouthCentre.y - edge);
    const float fromBottom = (kMouthCentre.y + edge) - p.y;
    // The lower row sits between the upper teeth.
    const float g = f + 0.5f;
    const float lowerTip = 1.0f - std::abs(2.0f * (g - std::floor(g)) - 1.0f);
    return fromTop < length || fromBottom < 0.06f * lowerTip;
}

// Colour and coverage of one point of the icon, in unit coordinates (y down).
glm::vec4 iconSample(glm::vec2 p) {
    if (badgeDistance(p) > 0.0f) return glm::vec4(0.0f);
    const float r = glm::length(p - glm::vec2(0.5f, 0.45f)) / 0.62f;
    glm::vec3 c = glm::mix(kBadgeCentre, kBadgeEdge, std::clamp(r, 0.0f, 1.0f));
    // A thin dark frame keeps the badge apart from a red or dark desktop.
    if (badgeDistance(p) > -0.025f) c = kBadgeEdge * 0.5f;

    // The head: a long skull, widest at the eyes, narrowing to the jaw.
    const float head = ellipse(p, {0.5f, 0.53f}, {0.36f - 0.08f * std::max(p.y - 0.5f, 0.0f), 0.43f});
    if (head < 1.0f) {
        c = kSkin;
        // Moonlight on the crown and cheekbones.
        if (head > 0.9f && p.y < 0.55f) c = glm::mix(kSkin, kRim, (head - 0.9f) / 0.1f);
    }

    float glow = 0.0f;
    for (const Eye& eye : kEyes) {
        const float e = ellipse(p, eye.centre, kEyeRadii, eye.angle);
        if (e < 1.0f) {
            c = kEye;
            // A slit pupil, visible from the larger sizes up.
            if (std::abs(p.x - eye.centre.x) < 0.012f) c = glm::mix(kEye, kGlow, 0.6f);
        } else {
            glow = std::max(glow, std::exp(-(e - 1.0f) * (e - 1.0f) * 1.5f));
        }
    }
    c += kGlow * glow * 0.35f;

    const float mouth = ellipse(p, kMouthCentre, kMouthRadii);
    if (mouth < 1.0f) {
        c = glm::mix(kGum, kThroat, std::clamp(1.0f - mouth * 1.4f, 0.0f, 1.0f));
        if (inTooth(p)) c = kTooth;
    }
    return glm::vec4(glm::min(c, glm::vec3(1.0f)), 1.0f);
}

// Eight by eight samples a pixel: the shapes keep smooth edges at every size.
Canvas paintIcon(int size) {
    const int samples = 8;
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec3 colour(0.0f);
            float cover = 0.0f;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const glm::vec2 p((x + (sx + 0.5f) / samples) / size, (y + (sy + 0.5f) / samples) / size);
                    const glm::vec4 s = iconSample(p);
                    colour += glm::vec3(s) * s.a;
                    cover += s.a;
                }
            const glm::vec3 c = cover > 0.0f ? colour / cover : glm::vec3(0.0f);
            canvas.set(x, y, glm::vec4(c, cover / (samples * samples)));
        }
    return canvas;
}
}  // namespace

const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

bool generateIcons(const std::filesystem::path& root) {
    bool ok = true;
    for (int size : iconSizes()) {
        const std::filesystem::path path = root / "icons" / ("vesk-gloamer-" + std::to_string(size) + ".png");
        if (!paintIcon(size).writePng(path, 4)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    return ok;
}
