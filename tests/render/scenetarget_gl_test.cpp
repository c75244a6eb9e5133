/*
 * Draws a two-coloured scene through SceneTarget and reads the window back, checking that
 * present() stretches it over the full window for different scales and sample counts. One test
 * makes a fresh target for each combination, the other rescales the same target repeatedly. Both
 * share one drawing and checking routine.
 */
#include "render/RenderQuality.h"
#include "render/SceneTarget.h"
#include "render/gl.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<int, 3> windowPixel(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    // glReadBuffer applies to the bound read framebuffer, so the window is bound first. The back
    // buffer is read because no swap has taken place.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// The scene drawn into the target (green left quarter, red elsewhere) fills the whole window.
void expectPresentFillsTheWindow(const SceneTarget& target) {
    // The window starts blue, so any part that present() misses differs from the scene's red and
    // green.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    target.begin();
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // glClear ignores the viewport but obeys the scissor, which limits green to the left quarter.
    // It must be off again before present(), since framebuffer blits are clipped by it too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, target.sceneExtent().width / 4, target.sceneExtent().height);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    target.present();

    // The stripe ends near window x = 16 at any scale: 8 of 32 pixels at 0.5, or 5 of 22 at 0.35.
    // Columns 4 and 60 are well clear of that edge, so rounding and filtering don't matter.
    EXPECT_EQ(windowPixel(4, 32), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(windowPixel(60, 60), (std::array<int, 3>{255, 0, 0}));
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(SceneTarget, PresentFillsTheWindowAtEverySampleCount) {
    HiddenGlWindow window(64, 64);
    ASSERT_TRUE(window.ok());
    for (int samples : {0, 2, 4}) {
        for (float scale : {0.5f, 1.0f}) {
            SCOPED_TRACE("samples " + std::to_string(samples) + ", scale " + std::to_string(scale));
            SceneTarget target;
            ASSERT_TRUE(target.init(64, 64, scale, samples));
            // Without multisampling and at full size no separate target is needed.
            EXPECT_EQ(target.active(), samples > 0 || scale < 1.0f);
            EXPECT_EQ(target.sceneExtent().width, scale < 1.0f ? 32 : 64);
            expectPresentFillsTheWindow(target);
        }
    }
}

// A scale that follows the frame rate remakes the target at each new size, keeping its samples;
// back at full size without samples the scene goes straight to the window again.
TEST(SceneTarget, RescaledTargetKeepsFillingTheWindow) {
    HiddenGlWindow window(64, 64);
    ASSERT_TRUE(window.ok());
    for (int samples : {0, 4}) {
        SceneTarget target;
        ASSERT_TRUE(target.init(64, 64, 0.5f, samples));
        for (float scale : {0.35f, 1.0f, 0.75f}) {
            SCOPED_TRACE("samples " + std::to_string(samples) + ", scale " + std::to_string(scale));
            ASSERT_TRUE(target.rescale(scale));
            // For a 64-pixel window the widths are 22, 64 and 48.
            EXPECT_EQ(target.sceneExtent().width, scaledExtent(64, 64, scale).width);
            EXPECT_EQ(target.active(), samples > 0 || scale < 1.0f);
            EXPECT_EQ(target.samples(), samples);
            expectPresentFillsTheWindow(target);
        }
    }
}

}  // namespace
