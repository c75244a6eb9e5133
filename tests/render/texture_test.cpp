/*
 * Checks picture loading end to end in a hidden GL window: a test writes a small PNG, builds an
 * OrvTexture from its path, binds it and compares level 0 with the expected bytes. Paths that
 * cannot be loaded must leave id 0 and one error line, and binding such a texture must not disturb
 * the current one. The tests use the fixture's single context, so GL state carries over from one
 * to the next.
 */
#include "render/OrvTexture.h"
#include "render/ProceduralTexture.h"
#include "render/gl.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <memory>

namespace {

// One context serves the whole suite; textures are locals of the tests, so they are gone before
// the window is reset.
class TextureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = std::make_unique<HiddenGlWindow>(); }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override { ASSERT_TRUE(window->ok()) << "no GL 4.1 window could be made"; }
    static std::unique_ptr<HiddenGlWindow> window;
};
std::unique_ptr<HiddenGlWindow> TextureTest::window;

std::string writePng(const TempDir& dir, const std::string& name, int w, int h, int channels,
                     const std::vector<std::uint8_t>& pixels) {
    const std::string path = (dir.path() / name).string();
    stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels);
    return path;
}

// Level 0 of the bound 2D texture, rows tightly packed.
std::vector<std::uint8_t> readBack(GLenum format, int w, int h, int channels) {
    std::vector<std::uint8_t> out(static_cast<size_t>(w * h * channels));
    // Without this, GL would pad the 3-byte rows of a 3-pixel grey picture to 4 bytes and the
    // packed comparison would fail.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// 0 means that no 2D texture is bound to the active unit.
GLint boundTexture() {
    GLint id = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
    return id;
}

TEST_F(TextureTest, RefusedPathsStayUnloadedWithTheirMessage) {
    TempDir dir;
    const std::string missing = (dir.path() / "two.dots.png").string();
    struct Case {
        std::string path;
        std::string message;
    };
    // The first three are refused by what follows the last dot, upper case included; the fourth
    // has a png extension and fails only because no such file exists.
    const Case cases[] = {
        {"assets/resources/objects/tree.PNG", "Unsupported texture format: PNG"},
        {"assets/resources/objects/tree", "Unsupported texture format: "},
        {"tree.jpg", "Unsupported texture format: jpg"},
        {missing, "Failed to load PNG texture: " + missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ConsoleCapture console;
        OrvTexture texture(c.path);
        EXPECT_FALSE(texture.isLoaded());
        EXPECT_EQ(texture.textureId, 0u);
        EXPECT_EQ(console.errLines(), std::vector<std::string>{c.message});
        EXPECT_EQ(console.out(), "");
    }
}

TEST_F(TextureTest, UnloadedTextureLeavesThePreviousBinding) {
    TempDir dir;
    OrvTexture good(writePng(dir, "good.png", 2, 2, 3, std::vector<std::uint8_t>(12, 200)));
    ASSERT_TRUE(good.isLoaded());
    ConsoleCapture console;
    OrvTexture bad((dir.path() / "absent.png").string());
    good.bind(0);
    // Must come second: an unloaded texture that bound its id 0 would replace the good one.
    bad.bind(0);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(good.textureId));
}

TEST_F(TextureTest, OddWidthImagesUploadRowForRow) {
    TempDir dir;
    // 3 x 2 RGB rows are 9 bytes and 3 x 2 grey rows are 3 bytes: neither a multiple of 4.
    const std::vector<std::uint8_t> rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<std::uint8_t> grey = {11, 22, 33, 44, 55, 66};
    GLint alignment = 0;
    {
        OrvTexture t(writePng(dir, "rgb.png", 3, 2, 3, rgb));
        ASSERT_TRUE(t.isLoaded());
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << "the unpack alignment is restored";
        t.bind(0);
        // Flipped on load: the file's bottom row is texture row 0.
        const std::vector<std::uint8_t> flipped = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90};
        EXPECT_EQ(readBack(GL_RGB, 3, 2, 3), flipped);
    }
    {
        OrvTexture t(writePng(dir, "grey.png", 3, 2, 1, grey));
        ASSERT_TRUE(t.isLoaded());
        t.bind(0);
        GLint internal = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        EXPECT_EQ(internal, GL_RED);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(readBack(GL_RED, 3, 2, 1), (std::vector<std::uint8_t>{44, 55, 66, 11, 22, 33}));
    }
}

TEST_F(TextureTest, FourChannelImagesTurnBlendingOn) {
    TempDir dir;
    // Starts from off, so that only the load can have turned it on.
    glDisable(GL_BLEND);
    OrvTexture t(writePng(dir, "leaf.png", 1, 1, 4, {1, 2, 3, 4}));
    ASSERT_TRUE(t.isLoaded());
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glDisable(GL_BLEND);
}

TEST_F(TextureTest, ProceduralTextureUploadsTheComputedBricks) {
    ProceduralTexture t(5, 3);
    EXPECT_EQ(t.pixels, std::vector<std::uint8_t>(45, 0));
    t.generate();
    // After generate() no 2D texture is bound, hence the bind before reading back.
    EXPECT_EQ(boundTexture(), 0);
    t.bind(0);
    EXPECT_EQ(readBack(GL_RGB, 5, 3, 3), t.pixels);
}

}  // namespace
