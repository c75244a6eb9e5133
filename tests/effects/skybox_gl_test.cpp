/*
 * Draws the night sky into a 48 by 48 target in a hidden window and judges it by the pixels and
 * depth read back. The window is shared by the suite, while the sky and the target are made anew
 * for each test. drawSky is the common path: it clears to a marker colour, builds the matrices,
 * draws, and returns the picture for a test to compare. GL state lives on with the window, so
 * SetUp sets the depth and culling state again.
 */
#include "effects/Skybox.h"

#include "FlatScene.h"
#include "effects/SkyGeometry.h"
#include "render/CubeMapTexture.h"
#include "support/TestSupport.h"
#include "../render/GlTestTarget.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSize = 48;
const glm::vec3 kFog{0.05f, 0.05f, 0.1f};

class SkyboxTest : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so the window is already there when the member
    // `target` is constructed, which happens ahead of SetUp.
    static void SetUpTestSuite() { window = std::make_unique<HiddenGlWindow>(); }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        ASSERT_TRUE(window->ok()) << "no GL 4.1 window could be made";
        ASSERT_TRUE(target.complete());
        {
            ConsoleCapture console;
            sky = std::make_unique<Skybox>();
            ASSERT_TRUE(sky->init());
            EXPECT_EQ(console.err(), "") << "every night face loads";
        }
        sky->moonPosition = glm::normalize(glm::vec3(-0.5f, 0.8f, -0.2f));
        sky->moonBrightness = 1.5f;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
    }
    void TearDown() override { glDisable(GL_CULL_FACE); }

    // The sky seen from `eye` looking along `forward`, as the frame draws it (translation removed).
    std::vector<std::array<int, 4>> drawSky(const glm::vec3& eye, const glm::vec3& forward, float fog = 0.0f,
                                            bool fogEnabled = true) {
        // A pixel still magenta after the draw is one the sky did not cover; isMagenta relies on
        // this colour.
        target.clear({1, 0, 1, 1});
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 300.0f);
        const glm::mat4 view = glm::lookAt(eye, eye + forward, glm::vec3(0, 1, 0));
        sky->draw(skyViewProjection(projection, view), fogEnabled, kFog, fog);
        std::vector<std::array<int, 4>> pixels;
        // Rows follow one another, so pixel (x, y) is element y * kSize + x; the centre (24, 24)
        // is element 1176.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) pixels.push_back(target.pixel(x, y));
        return pixels;
    }

    static std::unique_ptr<HiddenGlWindow> window;
    GlTestTarget target{kSize, kSize};
    std::unique_ptr<Skybox> sky;
};
std::unique_ptr<HiddenGlWindow> SkyboxTest::window;

bool isMagenta(const std::array<int, 4>& p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

TEST_F(SkyboxTest, FillsTheBackgroundAtTheFarPlaneEvenWithBackFacesCulled) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Straight up and down lean by 0.01 in z because lookAt is given +y as up: with a parallel
    // direction their cross product is zero and the view matrix has no valid axes.
    for (const glm::vec3& forward : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0.01f),
                                     glm::vec3(0, -1, 0.01f), glm::vec3(-1, 0.3f, 0.2f)}) {
        SCOPED_TRACE(testing::Message() << forward.x << " " << forward.y << " " << forward.z);
        const auto pixels = drawSky({0, 2, 0}, forward);
        EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), isMagenta), 0);
    }
    // The sky must lie exactly on the far plane. Under the GL_LESS of SetUp a fragment at 1.0
    // fails against a stored 1.0, so draw needs another comparison while it runs.
    float depth = 0.0f;
    glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
    // Anything drawn afterwards with the default test lands in front of the sky.
    FlatScene scene;
    scene.draw(glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 0.999f}), glm::vec3(3.0f)), {0, 1, 0});
    EXPECT_EQ(target.pixel(kSize / 2, kSize / 2), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST_F(SkyboxTest, RestoresTheDepthFunctionItFound) {
    // Two different values show that the old function is put back: a draw that ended on a fixed
    // GL_LESS would fail for GL_ALWAYS.
    for (GLenum before : {GL_LESS, GL_ALWAYS}) {
        glDepthFunc(before);
        drawSky({0, 0, 0}, {0, 0, -1});
        GLint after = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &after);
        EXPECT_EQ(static_cast<GLenum>(after), before);
    }
}

TEST_F(SkyboxTest, TurnsWithTheViewButDoesNotMoveWithTheCamera) {
    const auto here = drawSky({0, 2, 0}, {1, 0.2f, 0});
    const auto moved = drawSky({80, 30, -60}, {1, 0.2f, 0});
    const auto turned = drawSky({0, 2, 0}, {0, 0.2f, 1});
    EXPECT_EQ(here, moved);
    EXPECT_NE(here, turned);
}

TEST_F(SkyboxTest, MoonShowsWhereItPointsAndFogHidesTheSky) {
    const glm::vec3 towardsMoon = sky->moonPosition;
    const auto clear = drawSky({0, 0, 0}, towardsMoon, 0.0f);
    const auto centre = clear[(kSize / 2) * kSize + kSize / 2];
    EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 150) << "a bright moon in the middle of the view";
    const auto away = drawSky({0, 0, 0}, -towardsMoon, 0.0f);
    const auto opposite = away[(kSize / 2) * kSize + kSize / 2];
    EXPECT_LT(opposite[0] + opposite[1] + opposite[2], 3 * 100);

    // Fully fogged, every pixel is the fog colour (the frame then leaves the sky out and shows the
    // clear, made with that colour); with fog off the intensity does nothing.
    const glm::vec3 fogBytes = kFog * 255.0f;
    // The fog colour in bytes is 12.75, 12.75, 25.5; the tolerance of 1 accepts either way of
    // rounding these.
    for (const auto& p : drawSky({0, 0, 0}, towardsMoon, 1.0f)) {
        for (int c = 0; c < 3; ++c) ASSERT_NEAR(p[c], fogBytes[c], 1.0f);
    }
    EXPECT_EQ(drawSky({0, 0, 0}, towardsMoon, 1.0f, false), clear);
    // Half way the moon is dimmed but still there.
    const auto half = drawSky({0, 0, 0}, towardsMoon, 0.5f)[(kSize / 2) * kSize + kSize / 2];
    EXPECT_LT(half[0], centre[0]);
    // 13 is the fog's red byte, 12.75 rounded, so the half-fogged moon must still stand more than
    // 40 above plain fog.
    EXPECT_GT(half[0], 13 + 40);
}

}  // namespace
