#include "KeyModel.h"

#include <cmath>

#include "Noise.h"
#include "Surfaces.h"

Mesh makeKeyMesh() {
    Mesh m;
    UvRect brass{0, 0, 1, 1};
    // The bow: a ring in the x-y plane.
    std::vector<TubePoint> ring;
    for (int i = 0; i < 14; ++i) {
        float a = 6.2831853f * i / 14.0f;
        ring.push_back({{-0.18f + 0.065f * std::cos(a), 0.065f * std::sin(a), 0.0f}, 0.018f});
    }
    addTube(m, ring, 6, brass, true);
    // The collar and the shaft.
    addTube(m, {{{-0.118f, 0, 0}, 0.026f}, {{-0.095f, 0, 0}, 0.026f}}, 8, brass);
    addTube(m, {{{-0.095f, 0, 0}, 0.016f}, {{0.25f, 0, 0}, 0.016f}}, 8, brass);
    // The bit: a flat plate with two teeth.
    addBox(m, {0.14f, -0.085f, -0.008f}, {0.25f, -0.01f, 0.008f}, brass);
    addBox(m, {0.16f, -0.11f, -0.008f}, {0.185f, -0.085f, 0.008f}, brass);
    addBox(m, {0.21f, -0.11f, -0.008f}, {0.235f, -0.085f, 0.008f}, brass);
    return m;
}

Image makeKeyTexture() {
    Image img(128, 128);
    paintImage(img, [](float u, float v) {
        // Polished brass with streaky highlights.
        float streak = tileFbm(u * 0.25f, v, 8, 4, 0.5f, 701);
        glm::vec3 c = mixColor({0.75f, 0.55f, 0.15f}, {1.0f, 0.88f, 0.45f}, 0.5f + streak);
        return c * (0.9f + 0.1f * tileFbm(u, v, 16, 2, 0.5f, 702));
    });
    return img;
}
