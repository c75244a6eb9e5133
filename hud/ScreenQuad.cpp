/*
 * Builds quads that fill the window; the corners stay put and only the texture coordinates vary. A
 * picture is cropped evenly about its middle until its proportions fit. The overlay shows a strip
 * 0.9 wide, placed by a shift that comes from the random jitter or the timed drift.
 */
#include "hud/ScreenQuad.h"

#include <cmath>

QuadVertices fullScreenQuad() {
    return {-1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 0.0f,
            -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, -1.0f, 1.0f, 0.0f, -1.0f, -1.0f, 0.0f, 0.0f};
}

QuadVertices coverQuad(float pictureAspect, float windowAspect) {
    // Negated tests, so a NaN aspect also falls back to stretching.
    if (!(pictureAspect > 0.0f) || !(windowAspect > 0.0f)) return fullScreenQuad();
    float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
    if (windowAspect > pictureAspect) {
        // A picture of aspect 1 in a window of aspect 2 shows half its height, v from 0.25 to
        // 0.75.
        const float shown = pictureAspect / windowAspect;
        v0 = 0.5f - 0.5f * shown;
        v1 = 0.5f + 0.5f * shown;
    } else {
        const float shown = windowAspect / pictureAspect;
        u0 = 0.5f - 0.5f * shown;
        u1 = 0.5f + 0.5f * shown;
    }
    return {-1.0f, 1.0f, u0, v1, 1.0f, 1.0f, u1, v1, 1.0f, -1.0f, u1, v0,
            -1.0f, 1.0f, u0, v1, 1.0f, -1.0f, u1, v0, -1.0f, -1.0f, u0, v0};
}

float distortionJitter(int r) { return static_cast<float>((r % 200) - 100) / 2000.0f; }

QuadVertices distortionQuad(int r) { return shiftedDistortionQuad(distortionJitter(r)); }

float distortionDrift(float seconds) {
    constexpr float kPeriod = 8.0f;
    constexpr float kTwoPi = 6.28318530718f;
    // Folding the time first keeps the sine's argument within one turn, so precision lasts however
    // large seconds grows.
    return 0.05f * std::sin(kTwoPi * std::fmod(seconds, kPeriod) / kPeriod);
}

QuadVertices shiftedDistortionQuad(float shift) {
    const float j = shift;
    // A shift within +-0.05 keeps u inside 0 to 1.
    const float uLeft = 0.05f + j;
    const float uRight = 0.95f + j;
    return {-1.0f, 1.0f, uLeft, 1.0f, 1.0f, 1.0f, uRight, 1.0f, 1.0f, -1.0f, uRight, 0.0f,
            -1.0f, 1.0f, uLeft, 1.0f, 1.0f, -1.0f, uRight, 0.0f, -1.0f, -1.0f, uLeft, 0.0f};
}
