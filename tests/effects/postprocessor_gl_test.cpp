#include "effects/PostProcessor.h"

#include "effects/OutlineWidth.h"
#include "render/SceneTarget.h"

#include "FlatScene.h"
#include "support/TestSupport.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A window whose size is not 800 x 800 and not square.
constexpr int kWidth = 200;
constexpr int kHeight = 160;

class PostProcessorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = std::make_unique<HiddenGlWindow>(kWidth, kHeight); }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        ASSERT_TRUE(window->ok()) << "no GL 4.1 window could be made";
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // As in the game after start-up (and after any 4-channel texture load).
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0.05f, 0.05f, 0.1f, 1.0f);
    }
    static std::unique_ptr<HiddenGlWindow> window;
};
std::unique_ptr<HiddenGlWindow> PostProcessorTest::window;

using Rgb = std::array<int, 3>;

// The window's pixels after the composite, bottom row first.
std::vector<Rgb> windowPixels() {
    std::vector<unsigned char> bytes(kWidth * kHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<Rgb> pixels;
    for (std::size_t i = 0; i < bytes.size(); i += 4) pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    return pixels;
}

// The off-screen colour target as bytes, bottom row first.
std::vector<Rgb> targetColours(const Framebuffer& target) {
    std::vector<float> values(kWidth * kHeight * 4);
    glBindTexture(GL_TEXTURE_2D, target.colorTextures[0]);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, values.data());
    std::vector<Rgb> pixels;
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < values.size(); i += 4) pixels.push_back({byte(values[i]), byte(values[i + 1]), byte(values[i + 2])});
    return pixels;
}

float markAt(const Framebuffer& target, int x, int y) {
    std::vector<float> values(kWidth * kHeight * 4);
    glBindTexture(GL_TEXTURE_2D, target.colorTextures[1]);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, values.data());
    return values[(y * kWidth + x) * 4 + 3];
}

Rgb at(const std::vector<Rgb>& pixels, int x, int y) { return pixels[y * kWidth + x]; }

bool isOutline(const Rgb& p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; }

// A square of `size` clip units centred on (x, y) at depth z (-1 near .. 1 far).
glm::mat4 square(float x, float y, float size, float z) {
    return glm::scale(glm::translate(glm::mat4(1.0f), {x, y, z}), {size, size, 1.0f});
}

TEST_F(PostProcessorTest, FramebufferHasTwoHalfFloatTargetsAndADepthTexture) {
    ConsoleCapture console;
    Framebuffer target;
    ASSERT_TRUE(target.create(kWidth, kHeight, true));
    EXPECT_TRUE(target.created);
    ASSERT_EQ(target.colorTextures.size(), 2u);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "create leaves the window bound";
    for (GLuint texture : {target.colorTextures[0], target.colorTextures[1], target.depthTexture}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint format = 0, w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(format, texture == target.depthTexture ? GL_DEPTH_COMPONENT24 : GL_RGBA16F);
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
    }
    target.bind();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    GLint drawBuffer1 = 0;
    glGetIntegerv(GL_DRAW_BUFFER1, &drawBuffer1);
    EXPECT_EQ(drawBuffer1, GL_COLOR_ATTACHMENT1);
    Framebuffer::unbind();

    // Remade at another size, then released: nothing of the first one is left.
    const GLuint first = target.colorTextures[0];
    ASSERT_TRUE(target.create(64, 32, false));
    EXPECT_NE(target.depthRenderbuffer, 0u);
    EXPECT_EQ(target.depthTexture, 0u);
    EXPECT_FALSE(glIsTexture(first));
    const GLuint renderbuffer = target.depthRenderbuffer;
    target.release();
    EXPECT_FALSE(target.created);
    EXPECT_TRUE(target.colorTextures.empty());
    EXPECT_FALSE(glIsRenderbuffer(renderbuffer));
    EXPECT_EQ(console.err(), "");
}

TEST_F(PostProcessorTest, TargetTheDriverRefusesIsReportedAndNotKept) {
    ConsoleCapture console;
    PostProcessor post;
    EXPECT_FALSE(post.init(0, 0));
    const std::vector<std::string> lines = console.errLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Framebuffer not complete: ", 0), 0u) << lines[0];
    EXPECT_GT(std::stoi(lines[0].substr(26)), 0);
    EXPECT_EQ(lines[1], "Failed to initialize framebuffer object");
    EXPECT_FALSE(post.target.created);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(PostProcessorTest, UnmarkedFrameIsCompositedUnchanged) {
    ConsoleCapture quiet;
    PostProcessor post;
    ASSERT_TRUE(post.init(kWidth, kHeight));
    FlatScene scene;
    post.beginScene();
    scene.draw(square(-0.3f, 0.1f, 0.8f, 0.2f), {0.75f, 0.25f, 0.125f});
    scene.draw(square(0.3f, -0.2f, 0.9f, 0.1f), {0.125f, 0.5f, 0.875f});
    const std::vector<Rgb> drawn = targetColours(post.target);
    post.compositeToScreen();
    const std::vector<Rgb> shown = windowPixels();
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (int c = 0; c < 3; ++c) differing += std::abs(shown[i][c] - drawn[i][c]) > 1;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(at(shown, 50, 90), (Rgb{191, 64, 32}));
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE2);
}

TEST_F(PostProcessorTest, MarkedObjectGetsAnOutlineRoundItsVisibleSilhouette) {
    ConsoleCapture quiet;
    PostProcessor post;
    ASSERT_TRUE(post.init(kWidth, kHeight));
    FlatScene scene;
    post.beginScene();
    // Clip x -0.5..0.5 is pixels 50..150, y -0.5..0.5 rows 40..120.
    scene.draw(square(0.0f, 0.0f, 1.0f, 0.5f), {0.25f, 0.25f, 0.75f}, true);
    // A nearer unmarked square over its right third: it must clear the mark even with blending on.
    scene.draw(square(0.6f, 0.0f, 0.6f, 0.0f), {0.25f, 0.75f, 0.25f}, false);
    EXPECT_EQ(markAt(post.target, 100, 80), 1.0f);
    EXPECT_EQ(markAt(post.target, 130, 80), 0.0f);
    post.compositeToScreen();
    const std::vector<Rgb> shown = windowPixels();

    // Inside the marked object: its own colour. Just outside its left and bottom edges: outline.
    EXPECT_EQ(at(shown, 100, 80), (Rgb{64, 64, 191}));
    EXPECT_TRUE(isOutline(at(shown, 49, 80)));
    EXPECT_TRUE(isOutline(at(shown, 100, 39)));
    EXPECT_TRUE(isOutline(at(shown, 100, 120)));
    // Along the occluder's edge (the object's visible part ends at pixel 129), over the occluder.
    EXPECT_TRUE(isOutline(at(shown, 130, 80)));
    // Farther off, and inside the occluder, nothing changes.
    EXPECT_EQ(at(shown, 45, 80), at(shown, 5, 5));
    EXPECT_EQ(at(shown, 140, 80), (Rgb{64, 191, 64}));
    // An even outline: every side of the silhouette is equally wide.
    auto widthAt = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (isOutline(at(shown, x + n * dx, y + n * dy))) ++n;
        return n;
    };
    EXPECT_EQ(widthAt(49, 80, -1, 0), widthAt(100, 39, 0, -1));
    EXPECT_EQ(widthAt(100, 120, 0, 1), widthAt(130, 80, 1, 0));
    EXPECT_GE(widthAt(49, 80, -1, 0), 1);
}

// A marked square (pixels 50..150 x 40..120 of the window) in front of an unmarked one.
void drawScene(PostProcessor& post) {
    FlatScene scene;
    post.beginScene();
    scene.draw(square(0.0f, 0.0f, 1.0f, 0.5f), {0.25f, 0.25f, 0.75f}, true);
    scene.draw(square(-0.7f, 0.6f, 0.4f, 0.2f), {0.75f, 0.25f, 0.125f});
}

// The game composites only the region that can hold outline pixels and copies the rest: the
// picture must be the same as a composite over everything. At a smaller target the composite runs
// at the target's size and is scaled up to the viewport.
TEST_F(PostProcessorTest, CompositeOverARegionOrAtTheTargetsSizeShowsTheSameOutline) {
    ConsoleCapture quiet;
    PostProcessor post;
    ASSERT_TRUE(post.init(kWidth, kHeight));
    drawScene(post);
    glViewport(0, 0, kWidth, kHeight);
    post.compositeToScreen();
    const std::vector<Rgb> everywhere = windowPixels();
    // The marked square covers pixels 50..150 x 40..120; 8 pixels round it hold its outline.
    post.compositeToScreen(PixelRect{42, 32, 116, 96});
    EXPECT_EQ(windowPixels(), everywhere);
    // With nothing to composite, the copy alone: no outline anywhere.
    post.compositeToScreen(PixelRect{});
    const std::vector<Rgb> copied = windowPixels();
    EXPECT_EQ(at(copied, 100, 80), at(everywhere, 100, 80));
    EXPECT_EQ(at(copied, 20, 140), at(everywhere, 20, 140));
    EXPECT_FALSE(isOutline(at(copied, 49, 80)));
    EXPECT_TRUE(isOutline(at(everywhere, 49, 80)));

    // Half the window's size, composited over the whole viewport: the same object and outline,
    // the window bound again with its viewport.
    PostProcessor half;
    ASSERT_TRUE(half.init(kWidth / 2, kHeight / 2));
    drawScene(half);
    glViewport(0, 0, kWidth, kHeight);
    half.compositeToScreen(PixelRect{21, 16, 58, 48});
    const std::vector<Rgb> scaled = windowPixels();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ((std::array<GLint, 4>{viewport[0], viewport[1], viewport[2], viewport[3]}),
              (std::array<GLint, 4>{0, 0, kWidth, kHeight}));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(at(scaled, 100, 80), at(everywhere, 100, 80));
    EXPECT_EQ(at(scaled, 20, 140), at(everywhere, 20, 140));
    // Softer, as the scaled scene is: within a few pixels outside each edge the outline shows.
    auto outlineOff = [&](int x, int y, int dx, int dy) {
        for (int n = 0; n < 4; ++n)
            if (isOutline(at(scaled, x + n * dx, y + n * dy))) return true;
        return false;
    };
    EXPECT_TRUE(outlineOff(49, 80, -1, 0));
    EXPECT_TRUE(outlineOff(100, 39, 0, -1));
    EXPECT_TRUE(outlineOff(150, 80, 1, 0));
    EXPECT_TRUE(outlineOff(100, 120, 0, 1));
    EXPECT_FALSE(outlineOff(60, 80, 1, 0)) << "none inside";
}

// When the scene's scale changes the pass is resized: it then draws exactly what a pass made at
// the new size draws, samples and outline included, and back again.
TEST_F(PostProcessorTest, ResizedPassDrawsAsOneMadeAtItsNewSize) {
    ConsoleCapture quiet;
    auto frame = [](PostProcessor& post) {
        drawScene(post);
        glViewport(0, 0, kWidth, kHeight);
        post.compositeToScreen();
        return windowPixels();
    };
    constexpr int w = kWidth * 7 / 10, h = kHeight * 7 / 10;
    for (int samples : {0, 4}) {
        SCOPED_TRACE("samples " + std::to_string(samples));
        PostProcessor small;
        ASSERT_TRUE(small.init(w, h, samples));
        const std::vector<Rgb> expectedSmall = frame(small);
        PostProcessor full;
        ASSERT_TRUE(full.init(kWidth, kHeight, samples));
        const std::vector<Rgb> expectedFull = frame(full);

        PostProcessor resized;
        ASSERT_TRUE(resized.init(kWidth, kHeight, samples));
        ASSERT_TRUE(resized.resize(w, h));
        EXPECT_EQ(resized.target.width, w);
        EXPECT_EQ(frame(resized), expectedSmall);
        ASSERT_TRUE(resized.resize(kWidth, kHeight));
        EXPECT_EQ(frame(resized), expectedFull);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// An outlined frame is the frame without an outline plus the outline: at every sample count the
// rest of the picture, its edges' smoothing included, stays as the scene's own target draws it.
TEST_F(PostProcessorTest, OutlinedFrameDiffersFromThePlainOneOnlyRoundTheMarkedObject) {
    ConsoleCapture quiet;
    // Tilted squares, so every edge is a slope the samples smooth; the small one is marked.
    const glm::mat4 backdrop = glm::rotate(square(-0.2f, -0.1f, 1.1f, 0.5f), 0.5f, {0.0f, 0.0f, 1.0f});
    const glm::mat4 marked = glm::rotate(square(0.45f, 0.4f, 0.35f, 0.2f), 0.3f, {0.0f, 0.0f, 1.0f});
    auto drawScene = [&](bool outlined) {
        FlatScene scene;
        glDisable(GL_BLEND);
        scene.draw(backdrop, {0.9f, 0.6f, 0.2f});
        scene.draw(marked, {0.2f, 0.4f, 0.9f}, outlined);
        glEnable(GL_BLEND);
    };
    // The marked square's pixels, widened by 8 as the game widens the composite's region.
    int left = kWidth, right = 0, bottom = kHeight, top = 0;
    for (const glm::vec4 corner : {glm::vec4(-0.5f, -0.5f, 0, 1), glm::vec4(0.5f, -0.5f, 0, 1),
                                   glm::vec4(0.5f, 0.5f, 0, 1), glm::vec4(-0.5f, 0.5f, 0, 1)}) {
        const glm::vec4 clip = marked * corner;
        const int x = static_cast<int>((clip.x * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((clip.y * 0.5f + 0.5f) * kHeight);
        left = std::min(left, x - 8);
        right = std::max(right, x + 8);
        bottom = std::min(bottom, y - 8);
        top = std::max(top, y + 8);
    }
    for (const int samples : {0, 4}) {
        SCOPED_TRACE("samples " + std::to_string(samples));
        SceneTarget sceneTarget;
        ASSERT_TRUE(sceneTarget.init(kWidth, kHeight, 1.0f, samples));
        sceneTarget.begin();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawScene(false);
        sceneTarget.present();
        const std::vector<Rgb> plain = windowPixels();

        PostProcessor post;
        ASSERT_TRUE(post.init(kWidth, kHeight, sceneTarget.samples()));
        post.beginScene();
        drawScene(true);
        glViewport(0, 0, kWidth, kHeight);
        post.compositeToScreen(PixelRect{left, bottom, right - left, top - bottom});
        const std::vector<Rgb> outlined = windowPixels();

        int changedOutside = 0, outlineInside = 0, blended = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgb a = at(plain, x, y), b = at(outlined, x, y);
                const bool inside = x >= left && x < right && y >= bottom && y < top;
                int difference = 0;
                for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(a[c] - b[c]));
                changedOutside += !inside && difference > 2;
                outlineInside += inside && isOutline(b);
                // Between the backdrop's orange and the clear colour: an edge pixel the samples mixed.
                blended += a[0] > 40 && a[0] < 200 && a[2] > 40 && a[2] < 200 && a[1] < 140;
            }
        EXPECT_EQ(changedOutside, 0);
        EXPECT_GT(outlineInside, 20);
        if (samples > 0) {
            EXPECT_GT(blended, 20) << "the plain frame's edges are smoothed";
        }
        sceneTarget.release();
    }
}

// The composite looks for marks only in blocks its coarse map flags. Whatever the target's size
// (the reach grows with it, and the last blocks hang over the edge), every pixel must still get
// exactly the outline a search round every pixel gives: here marks are written straight into the
// target at block corners, edges and corners of the target, and the result is checked pixel by
// pixel against that search done on the CPU.
TEST_F(PostProcessorTest, OutlineMatchesAFullSearchAtEveryPixelWhateverTheTargetSize) {
    ConsoleCapture quiet;
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{203, 157}, Size{1203, 1201}, Size{1999, 1997}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const int w = size.width, h = size.height;
        PostProcessor post;
        ASSERT_TRUE(post.init(w, h));
        ASSERT_NE(post.composedFramebuffer, 0u);

        // A colour that changes from pixel to pixel, and single marks where blocks meet, on the
        // target's edges and corners, a small cluster and a short line.
        std::vector<float> colour(static_cast<std::size_t>(w) * h * 4), marks(colour.size(), 0.0f);
        auto index = [&](int x, int y) { return (static_cast<std::size_t>(y) * w + x) * 4; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = index(x, y);
                colour[i] = static_cast<float>(x % 7) / 8.0f;
                colour[i + 1] = static_cast<float>(y % 5) / 8.0f;
                colour[i + 2] = 0.5f;
                colour[i + 3] = 1.0f;
            }
        std::vector<std::array<int, 2>> marked = {{0, 0},      {w - 1, h - 1}, {w - 1, 0},      {0, h - 1},
                                                  {39, 20},    {40, 60},       {w - 3, h / 2},  {w / 2, 2},
                                                  {w / 2 + 1, 2}, {101, 101},  {102, 101},      {101, 102}};
        for (int x = 60; x < 75; ++x) marked.push_back({x, 130});
        for (const auto& m : marked) marks[index(m[0], m[1]) + 3] = 1.0f;
        glBindTexture(GL_TEXTURE_2D, post.target.colorTextures[0]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_FLOAT, colour.data());
        glBindTexture(GL_TEXTURE_2D, post.target.colorTextures[1]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_FLOAT, marks.data());

        // The window is smaller, so the composite runs at the target's size into its own buffer.
        glViewport(0, 0, kWidth, kHeight);
        post.compositeToScreen();
        std::vector<unsigned char> shown(static_cast<std::size_t>(w) * h * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, post.composedFramebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        // The full search: the nearest mark closer than width + 0.5 sets the coverage.
        const float limit = outlineWidthPixels(w, h) + 0.5f;
        const int reach = static_cast<int>(std::ceil(limit));
        std::vector<float> nearest(static_cast<std::size_t>(w) * h, limit);
        for (const auto& m : marked)
            for (int y = std::max(0, m[1] - reach); y <= std::min(h - 1, m[1] + reach); ++y)
                for (int x = std::max(0, m[0] - reach); x <= std::min(w - 1, m[0] + reach); ++x) {
                    float& n = nearest[static_cast<std::size_t>(y) * w + x];
                    n = std::min(n, std::hypot(static_cast<float>(x - m[0]), static_cast<float>(y - m[1])));
                }
        int wrong = 0, tinted = 0;
        std::string first;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = index(x, y);
                const float coverage = marks[i + 3] > 0.5f ? 0.0f : std::clamp(limit - nearest[i / 4], 0.0f, 1.0f);
                const float outline[3] = {1.0f, 1.0f, 0.0f};
                tinted += coverage > 0.0f;
                for (int c = 0; c < 3; ++c) {
                    const float expected = (colour[i + c] + (outline[c] - colour[i + c]) * coverage) * 255.0f;
                    if (std::abs(expected - static_cast<float>(shown[i + c])) > 2.0f) {
                        if (wrong++ == 0)
                            first = "pixel " + std::to_string(x) + ", " + std::to_string(y) + " channel " +
                                    std::to_string(c) + ": " + std::to_string(shown[i + c]) + " instead of " +
                                    std::to_string(expected);
                    }
                }
            }
        EXPECT_EQ(wrong, 0) << first;
        EXPECT_GT(tinted, 50);
    }
}

}  // namespace
