// The terrain drawn on a real GL context: the ground where the height queries say, lit and fogged.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "support/TestSupport.h"
#include "WorldFixtures.h"
#include "../render/PngHeaderFixture.h"
#include "render/Frustum.h"
#include "render/Light.h"
#include "render/SceneLights.h"
#include "render/gl.h"
#include "world/Terrain.h"
#include "world/TerrainGrid.h"
#include "world/TerrainShader.h"
#include "world/TextureSampler.h"

namespace {

class TerrainDraw : public ::testing::Test {
protected:
    static constexpr int size = 64;

    void SetUp() override {
        ASSERT_TRUE(window.ok()) << "no GL 4.1 context";
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, size, size);
        glEnable(GL_DEPTH_TEST);
    }
    void TearDown() override {
        if (!window.ok()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }

    void clear() {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glm::vec3 pixel(int x, int y) {
        unsigned char rgba[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return glm::vec3(rgba[0], rgba[1], rgba[2]) / 255.0f;
    }
    float depthAt(int x, int y) {
        float d = 0.0f;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        return d;
    }

    HiddenGlWindow window{size, size};
    TempDir dir;
    GLuint fbo = 0, colour = 0, depth = 0;
};

// Looking straight down on the whole square: screen x follows world x, screen y follows -z.
struct TopView {
    glm::vec3 eye{0.0f, 50.0f, 0.0f};
    glm::mat4 viewProj = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, 1.0f, 101.0f) *
                         glm::lookAt(glm::vec3(0.0f, 50.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
};

void drawNight(Terrain& terrain, const glm::mat4& viewProj, const glm::vec3& eye, const Light& lantern,
               bool fog = false, float fogEnd = 24.0f) {
    terrain.draw(viewProj, eye, makeMoonLight(), lantern, globalAmbient, fog, 1.0f, fogEnd,
                 glm::vec3(0.05f, 0.05f, 0.1f), makeStreetLampLight(), Light{});
}

TEST_F(TerrainDraw, DrawnGroundStandsAtTheQueriedHeight) {
    // Three bands of height across x (columns 0..2; column 3 is only x = +100), uniform in z.
    std::vector<std::uint8_t> bands;
    for (int row = 0; row < 4; ++row) bands.insert(bands.end(), {0, 128, 255, 255});
    Terrain terrain(writeGreyPng(dir.path() / "bands.png", 4, 4, bands), 200.0f, 10.0f, -1.0f);
    ConsoleCapture console;
    ASSERT_TRUE(terrain.init());
    terrain.setGroundTexture(writeColourPng(dir.path() / "ground.png", 4, 4, 60, 140, 40));
    clear();
    TopView view;
    // With back-face culling on (a renderer setting), the ground still faces up.
    glEnable(GL_CULL_FACE);
    drawNight(terrain, view.viewProj, view.eye, makeLanternLight());
    glDisable(GL_CULL_FACE);
    // Depth of the orthographic view is linear: y = 49 - d * 100. Sample across the whole
    // square (the nearer rows tessellate finest) away from the band edges.
    for (int py : {3, 20, 32, 44, 60}) {
    for (int px : {5, 16, 32, 48, 58}) {
        const float x = -100.0f + (px + 0.5f) * 200.0f / size;
        const float z = 100.0f - (py + 0.5f) * 200.0f / size;
        EXPECT_NEAR(49.0f - depthAt(px, py) * 100.0f, terrain.getHeightAt(x, z), 0.05f) << x << ", " << z;
    }
    }
    // No patch left out: the whole square is covered.
    std::vector<float> depths(size * size);
    glReadPixels(0, 0, size, size, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    EXPECT_EQ(std::count(depths.begin(), depths.end(), 1.0f), 0);
    // Every uniform the terrain sets exists in its program: no warnings.
    EXPECT_EQ(console.err(), "");
}

// A colour heightmap whose red differs from its grey: the drawn ground and the height queries
// must read the same value (the shader used red while the queries used luminance).
TEST_F(TerrainDraw, ColourHeightmapDrawsWhereTheQueriesSayTheGroundIs) {
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < 4; ++row) {
        for (std::uint8_t red : {250, 250, 0, 0}) pixels.insert(pixels.end(), {red, 40, static_cast<std::uint8_t>(250 - red)});
    }
    const std::string path = (dir.path() / "colour.png").string();
    stbi_write_png(path.c_str(), 4, 4, 3, pixels.data(), 4 * 3);
    Terrain terrain(path, 200.0f, 10.0f, -1.0f);
    ASSERT_TRUE(terrain.init());
    terrain.setGroundTexture(writeColourPng(dir.path() / "ground.png", 4, 4, 60, 140, 40));
    clear();
    TopView view;
    drawNight(terrain, view.viewProj, view.eye, makeLanternLight());
    // Well inside the left band (red 250) and the right band (red 0, blue 250).
    for (int px : {8, 56}) {
        const float x = -100.0f + (px + 0.5f) * 200.0f / size;
        const float z = 0.0f;
        EXPECT_NEAR(49.0f - depthAt(px, size / 2) * 100.0f, terrain.getHeightAt(x, z), 0.05f) << x;
    }
}

TEST_F(TerrainDraw, NoCracksBetweenPatchesOfDifferentLevels) {
    // Rough ground: neighbouring patches get different levels near the camera, and any
    // mismatch along a shared edge opens a gap onto the background.
    std::mt19937 rng(11u);
    std::vector<std::uint8_t> noise(64 * 64);
    for (auto& v : noise) v = static_cast<std::uint8_t>(rng() & 0xff);
    Terrain terrain(writeGreyPng(dir.path() / "rough.png", 64, 64, noise), 200.0f, 10.0f, -1.0f);
    ASSERT_TRUE(terrain.init());
    terrain.setGroundTexture(writeColourPng(dir.path() / "ground.png", 4, 4, 60, 140, 40));
    const glm::vec3 eye(3.0f, 25.0f, -70.0f);
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 300.0f) *
                               glm::lookAt(eye, glm::vec3(3.0f, 0.0f, -30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    clear();
    drawNight(terrain, viewProj, eye, makeLanternLight());
    // The lower half of the view is ground only.
    std::vector<float> depths(size * size / 2);
    glReadPixels(0, 0, size, size / 2, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    EXPECT_EQ(std::count(depths.begin(), depths.end(), 1.0f), 0);
}

TEST_F(TerrainDraw, LanternLightsTheGroundAndFogHidesItFarAway) {
    Terrain terrain(writeFlatPng(dir.path() / "flat.png", 8, 8, 1, 0), 200.0f, 10.0f, -1.0f);
    ASSERT_TRUE(terrain.init());
    terrain.setGroundTexture(writeColourPng(dir.path() / "ground.png", 4, 4, 60, 140, 40));
    // Standing at walking height, looking down the hill at the ground 3 units ahead.
    const glm::vec3 eye(0.0f, 0.7f, 0.0f);
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
                               glm::lookAt(eye, glm::vec3(0.0f, -1.0f, -3.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Light lantern = makeLanternLight();
    lantern.position = eye;
    Light off = lantern;
    off.enabled = false;

    clear();
    drawNight(terrain, viewProj, eye, off);
    const glm::vec3 moonOnly = pixel(size / 2, size / 2);
    clear();
    drawNight(terrain, viewProj, eye, lantern);
    const glm::vec3 lit = pixel(size / 2, size / 2);
    // The ground's own colour shows through: green above red above blue.
    EXPECT_GT(lit.g, lit.r);
    EXPECT_GT(lit.r, lit.b);
    EXPECT_GT(lit.g, moonOnly.g + 0.1f);

    clear();
    drawNight(terrain, viewProj, eye, lantern, true, 1.5f);
    const glm::vec3 fogged = pixel(size / 2, size / 2);
    EXPECT_NEAR(fogged.r, 0.05f, 0.01f);
    EXPECT_NEAR(fogged.g, 0.05f, 0.01f);
    EXPECT_NEAR(fogged.b, 0.1f, 0.01f);
}

TEST_F(TerrainDraw, WireframeDrawsLinesAndRestoresThePolygonMode) {
    Terrain terrain(writeFlatPng(dir.path() / "flat.png", 8, 8, 1, 0), 200.0f, 10.0f, -1.0f);
    ASSERT_TRUE(terrain.init());
    terrain.setGroundTexture(writeColourPng(dir.path() / "ground.png", 4, 4, 60, 140, 40));
    terrain.isWireframe = true;
    clear();
    // A 10 x 10 patch of ground seen from above, tessellated as if the camera were far away
    // (the coarsest level), so the lines leave gaps between them.
    const glm::mat4 viewProj = glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 1.0f, 101.0f) *
                               glm::lookAt(glm::vec3(0.0f, 50.0f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f));
    drawNight(terrain, viewProj, glm::vec3(1000.0f, 50.0f, 1000.0f), makeLanternLight());
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    int lineColoured = 0, background = 0;
    std::vector<unsigned char> rgba(size * size * 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int i = 0; i < size * size; ++i) {
        if (rgba[i * 4 + 1] > 200) ++lineColoured;
        if (rgba[i * 4 + 1] == 0) ++background;
    }
    EXPECT_GT(lineColoured, 0);
    EXPECT_GT(background, 0);  // lines, not a filled surface
}

TEST_F(TerrainDraw, MissingHeightmapFailsInit) {
    const std::string path = (dir.path() / "missing.png").string();
    Terrain terrain(path, 200.0f, 10.0f, -1.0f);
    ConsoleCapture console;
    EXPECT_FALSE(terrain.init());
    EXPECT_EQ(console.outLines(), std::vector<std::string>{"Failed to load heightmap texture: " + path});
    const auto err = console.errLines();
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "Failed to load heightmap texture");
    EXPECT_FLOAT_EQ(terrain.getHeightAt(0.0f, 0.0f), -1.0f);
}

TEST_F(TerrainDraw, GroundTextureIsReportedLoadedOnlyWhenItLoaded) {
    Terrain terrain(writeGreyPng(dir.path() / "flat.png", 2, 2, {0, 0, 0, 0}), 200.0f, 10.0f, -1.0f);
    ASSERT_TRUE(terrain.init());
    const std::string good = writeColourPng(dir.path() / "ground.png", 4, 4, 60, 140, 40);
    const std::string missing = (dir.path() / "no_ground.png").string();
    ConsoleCapture console;
    terrain.setGroundTexture(missing);
    terrain.setGroundTexture(good);
    EXPECT_EQ(console.outLines(), std::vector<std::string>{"Ground texture loaded: " + good});
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Failed to load PNG texture: " + missing});
}

// A stage set built from the game's files with one stage replaced.
TEST_F(TerrainDraw, BrokenStagesFailWithTheirLines) {
    const std::filesystem::path shaders = sourceDir() / "assets/shaders";
    auto read = [&](const char* name) {
        std::ifstream f(shaders / name);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string vert = dir.write("vert", read("terrain.vert")).string();
    const std::string frag = dir.write("frag", read("terrain.frag")).string();
    const std::string tesc = dir.write("tesc", read("terrain.tesc")).string();
    const std::string tese = dir.write("tese", read("terrain.tese")).string();
    const std::string broken = dir.write("broken", "#version 410 core\nvoid main() { nonsense; }\n").string();
    // Compiles alone, but hands the fragment stage a position of the wrong type.
    const std::string unlinked =
        dir.write("unlinked",
                  "#version 410 core\nlayout(quads) in;\nout vec2 worldPos;\nout vec2 groundUv;\n"
                  "void main() { worldPos = vec2(0.0); groundUv = vec2(0.0); gl_Position = vec4(0.0); }\n")
            .string();
    const std::string missing = (dir.path() / "none.tesc").string();

    // Expected: the first line, whether the GL log follows it, and the stage line (none after a link).
    struct Case {
        std::string vert, frag, tesc, tese;
        std::string firstLine;
        bool log;
        std::string stageLine;
    } cases[] = {
        {broken, frag, tesc, tese, "Error compiling shader: " + broken, true, "Failed to compile vertex shader"},
        {vert, broken, tesc, tese, "Error compiling shader: " + broken, true, "Failed to compile fragment shader"},
        {vert, frag, missing, tese, "Failed to open shader file: " + missing, false,
         "Failed to compile tessellation control shader"},
        {vert, frag, tesc, broken, "Error compiling shader: " + broken, true,
         "Failed to compile tessellation evaluation shader"},
        {vert, frag, tesc, unlinked, "Error linking shader program: ", true, ""},
    };
    for (const Case& c : cases) {
        TerrainShader shader(c.vert, c.frag, c.tesc, c.tese);
        ConsoleCapture console;
        EXPECT_FALSE(shader.init()) << c.firstLine;
        const auto err = console.errLines();
        ASSERT_FALSE(err.empty()) << c.firstLine;
        EXPECT_EQ(err.front(), c.firstLine);
        const std::size_t lines = 1 + (c.stageLine.empty() ? 0 : 1);
        if (c.log) {
            EXPECT_GT(err.size(), lines) << c.firstLine;
        } else {
            EXPECT_EQ(err.size(), lines) << c.firstLine;
        }
        if (!c.stageLine.empty()) {
            EXPECT_EQ(err.back(), c.stageLine);
        }
    }

    TerrainShader good(vert, frag, tesc, tese);
    ConsoleCapture console;
    EXPECT_TRUE(good.init());
    EXPECT_EQ(console.err(), "");
    // A missing uniform is warned about once.
    good.useProgram();
    good.setFloat("noSuchUniform", 1.0f);
    good.setFloat("noSuchUniform", 2.0f);
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Warning: Uniform 'noSuchUniform' doesn't exist in shader"});
}

}  // namespace
