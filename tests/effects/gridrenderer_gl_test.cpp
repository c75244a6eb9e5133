/*
 * Checks on a real GL context that the grid's vertex buffer and drawing state behave as its users
 * need. One hidden window serves the whole suite, while each test gets its own render target and
 * grid. The first test moves a camera and compares the buffer, read back from the GPU, with the
 * lines computed on the CPU. The second draws the grid between a far backdrop and a near wall,
 * then inspects pixels, marks, depth and the depth mask.
 */
#include "effects/GridRenderer.h"

#include "FlatScene.h"
#include "support/TestSupport.h"
#include "../render/GlTestTarget.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSize = 64;

class GridRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = std::make_unique<HiddenGlWindow>(); }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        ASSERT_TRUE(window->ok()) << "no GL 4.1 window could be made";
        ASSERT_TRUE(target.complete());
        ConsoleCapture quiet;
        ASSERT_TRUE(grid.init());
        // Tests share the window's context, so depth state changed by one would otherwise carry
        // over into the next.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    // The whole vertex buffer as the GPU holds it.
    std::vector<float> uploaded() {
        GLint bytes = 0;
        glBindBuffer(GL_ARRAY_BUFFER, grid.vertexBuffer);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
        // GL reports the size in bytes: 135 lines of 12 floats are 6480 bytes, which gives 1620
        // floats here.
        std::vector<float> data(static_cast<std::size_t>(bytes) / sizeof(float));
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return data;
    }

    static std::unique_ptr<HiddenGlWindow> window;
    GlTestTarget target{kSize, kSize};
    GridRenderer grid{20, 80, 20, 5};
};
std::unique_ptr<HiddenGlWindow> GridRendererTest::window;

// Yellow (255, 255, 0) and grey (about 178 each) both pass; the backdrop and wall have no red or
// green, so they fail.
bool isGridPixel(const std::array<int, 4>& p) { return p[0] > 150 && p[1] > 150; }

TEST_F(GridRendererTest, UploadsRoundTheOriginThenFollowsTheCameraCell) {
    EXPECT_EQ(uploaded(), gridLineVertices(GridBox{20, 80, 20, 5, 0, 0}));
    EXPECT_EQ(uploaded().size(), 1620u);

    // Following the camera is an update: the lines reach the buffer with the next draw.
    grid.followCamera({3, 1, -7});
    // x = 3 lies in the cell 0 to 20 and z = -7 in -20 to 0, hence the centre (10, -10).
    EXPECT_EQ(grid.centreX, 10.0f);
    EXPECT_EQ(grid.centreZ, -10.0f);
    EXPECT_EQ(uploaded(), gridLineVertices(GridBox{20, 80, 20, 5, 0, 0}));
    grid.draw(glm::mat4(1.0f));
    EXPECT_EQ(uploaded(), gridLineVertices(GridBox{20, 80, 20, 5, 10, -10}));

    grid.followCamera({19.9f, 1, -0.1f});
    EXPECT_EQ(grid.centreX, 10.0f);
    grid.followCamera({20.0f, 1, -0.1f});
    EXPECT_EQ(grid.centreX, 30.0f);
    grid.draw(glm::mat4(1.0f));
    EXPECT_EQ(uploaded(), gridLineVertices(GridBox{20, 80, 20, 5, 30, -10}));
}

TEST_F(GridRendererTest, LinesAreHiddenBehindNearerSurfacesAndWriteNoDepth) {
    // Looking at the grid's near face from outside the box, 30 units up.
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 200.0f) *
                               glm::lookAt(glm::vec3(0, 30, 25), glm::vec3(0, 30, 0), glm::vec3(0, 1, 0));
    target.clear({0, 0, 0, 1});
    FlatScene scene;
    // A marked far backdrop over everything, and a near wall over the left half of the view.
    scene.draw(glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 0.9999f}), glm::vec3(3.0f)), {0, 0, 0.25f}, true);
    // The wall spans clip x -1 to 0 at depth -0.5. The grid's near face, 15 units from the eye,
    // lands at about 0.988, behind the wall but before the backdrop.
    scene.draw(glm::scale(glm::translate(glm::mat4(1.0f), {-0.5f, 0, -0.5f}), {1.0f, 3.0f, 1.0f}), {0, 0, 0.5f});

    float depthBefore = 0.0f;
    glReadPixels(48, 40, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depthBefore);
    grid.draw(viewProj);
    GLboolean writes = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    EXPECT_EQ(writes, GL_TRUE) << "depth writes come back on";

    int left = 0, right = 0, markLost = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!isGridPixel(target.pixel(x, y))) continue;
            (x < kSize / 2 ? left : right) += 1;
            // The left half is left out because the wall there is drawn unmarked.
            if (x >= kSize / 2 && target.data(x, y).w != 1.0f) ++markLost;
        }
    }
    EXPECT_EQ(left, 0) << "the near wall hides the lines behind it";
    EXPECT_GT(right, 20);
    EXPECT_EQ(markLost, 0) << "lines leave the outline mark of what lies behind them";
    float depthAfter = 0.0f;
    glReadPixels(48, 40, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);

    // A mask that was off before the draw stays off.
    glDepthMask(GL_FALSE);
    grid.draw(viewProj);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
    EXPECT_EQ(writes, GL_FALSE);
    glDepthMask(GL_TRUE);
}

}  // namespace
