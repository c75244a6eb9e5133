#include "hud/ScreenQuad.h"

QuadVertices fullScreenQuad() {
    return {-1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 0.0f,
            -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, -1.0f, 1.0f, 0.0f, -1.0f, -1.0f, 0.0f, 0.0f};
}

float distortionJitter(int r) { return static_cast<float>((r % 200) - 100) / 2000.0f; }

QuadVertices distortionQuad(int r) {
    const float j = distortionJitter(r);
    const float uLeft = 0.05f + j;
    const float uRight = 0.95f + j;
    return {-1.0f, 1.0f, uLeft, 1.0f, 1.0f, 1.0f, uRight, 1.0f, 1.0f, -1.0f, uRight, 0.0f,
            -1.0f, 1.0f, uLeft, 1.0f, 1.0f, -1.0f, uRight, 0.0f, -1.0f, -1.0f, uLeft, 0.0f};
}
