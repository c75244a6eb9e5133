// Brightness over the finished picture in the window's own buffer: c ^ (1 / brightness) per channel,
// black and white kept, and the GL state the HUD left restored.
#include "effects/GammaPass.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr int kSize = 64;

// Three bands across the window's back buffer: black, the given grey, white.
void paintBands(float grey) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kSize, kSize);
    glEnable(GL_SCISSOR_TEST);
    const std::array<float, 3> levels{0.0f, grey, 1.0f};
    for (int band = 0; band < 3; ++band) {
        glScissor(band * kSize / 3, 0, kSize / 3 + 1, kSize);
        glClearColor(levels[band], levels[band], levels[band], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The red channel (0 to 255) in the middle of a band.
int bandLevel(int band) {
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(band * kSize / 3 + kSize / 6, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0];
}

TEST(GammaPass, RaisesEveryLevelToOneOverTheBrightness) {
    HiddenGlWindow window(kSize, kSize);
    ASSERT_TRUE(window.ok()) << "no GL 4.1 window could be made";
    ConsoleCapture quiet;
    GammaPass pass;
    struct Case {
        float grey, brightness;
    };
    for (const Case& c : {Case{0.25f, 1.0f}, Case{0.25f, 2.0f}, Case{0.1f, 2.5f}, Case{0.5f, 0.5f}}) {
        paintBands(c.grey);
        const int before = bandLevel(1);
        glEnable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        pass.apply(kSize, kSize, c.brightness);
        const float expected = 255.0f * brightnessCurve(static_cast<float>(before) / 255.0f, c.brightness);
        EXPECT_NEAR(bandLevel(1), expected, 1.5f) << c.grey << " at " << c.brightness;
        EXPECT_EQ(bandLevel(0), 0) << c.brightness;
        EXPECT_EQ(bandLevel(2), 255) << c.brightness;
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    EXPECT_NEAR(brightnessCurve(0.25f, 2.0f), 0.5f, 1e-6f);
    pass.release();
}

}  // namespace
