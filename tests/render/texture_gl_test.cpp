/*
 * Loads pictures written to a temporary folder through the texture classes, then compares what
 * OpenGL holds, or what a shader samples, with the bytes that went in. Refused input is checked by
 * its exact console message and a texture id of 0. The fixture's tests share one hidden window and
 * so one GL state: blending and pixel store settings left by one test reach the next. The rule on
 * cube face sizes is checked on plain headers, with no window.
 */
#include "render/CubeMapTexture.h"
#include "render/OrvTexture.h"
#include "render/ProceduralTexture.h"
#include "render/gl.h"

#include "GlTestTarget.h"
#include "PngHeaderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The window is static, so the context is made once before the suite's first test and goes after
// its last. A failed assertion in SetUp skips the test body, so no test draws without a context.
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
    // The last argument is the row stride: pixels are packed, so a 3 x 2 RGB picture has rows of 9
    // bytes and needs 18 bytes in all.
    stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels);
    return path;
}

// Level 0 of the bound 2D texture, rows tightly packed.
std::vector<std::uint8_t> readBack(GLenum format, int w, int h, int channels) {
    std::vector<std::uint8_t> out(static_cast<size_t>(w * h * channels));
    // By default GL pads returned rows to 4 bytes: the second 9-byte row of a 3 x 2 RGB picture
    // would start at byte 12 and end at 21, past the 18 bytes of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    return out;
}

GLint boundTexture() {
    GLint id = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
    return id;
}

TEST_F(TextureTest, RefusedPathsStayUnloadedWithTheirMessage) {
    TempDir dir;
    // Two dots show that the extension is what follows the last one: this path gets as far as
    // loading and fails there, not on its format.
    const std::string missing = (dir.path() / "two.dots.png").string();
    // A few bytes claiming 9000 x 9000: refused on the header, nothing decoded.
    const std::string huge = writePngHeaderOnly(dir.path() / "huge.png", 9000, 9000, 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"assets/resources/objects/tree.PNG", "Unsupported texture format: PNG"},
        {"assets/resources/objects/tree", "Unsupported texture format: "},
        {"tree.jpg", "Unsupported texture format: jpg"},
        {missing, "Failed to load PNG texture: " + missing},
        {huge, "Image too large for a texture: " + huge + " is 9000 x 9000 pixels (at most 8192 a side)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Made before the texture, which reports while it is constructed, and anew for each case,
        // so that exactly one line is expected.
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
    // The loaded texture goes first: had the second call bound id 0, the query would return 0 and
    // not the first texture's id.
    good.bind(0);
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
        // Unpack alignment is context state, so a value left at 1 would carry over to later
        // uploads; 4 is GL's default.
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
        EXPECT_EQ(readBack(GL_RED, 3, 2, 1), (std::vector<std::uint8_t>{44, 55, 66, 11, 22, 33}));
    }
}

// What a shader samples from a 1 x 1 texture of each channel count: grey pictures come out grey
// (not red), with their second channel as alpha; colour pictures as they are.
TEST_F(TextureTest, EveryChannelCountSamplesAsThePicture) {
    // One triangle covers the whole target without a vertex buffer: ids 0, 1 and 2 give (-1, -1),
    // (3, -1) and (-1, 3), and uv runs from 0 to 1 over the visible part.
    const char* vertexText = R"(#version 410 core
out vec2 uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    uv = (p + 1.0) * 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
})";
    // The sampler uniform is never set, so it keeps its initial 0 and reads texture unit 0.
    const char* fragmentText = R"(#version 410 core
in vec2 uv;
uniform sampler2D picture;
out vec4 color;
void main() { color = texture(picture, uv); })";
    const GLuint program = glCreateProgram();
    for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, vertexText}, std::pair{GL_FRAGMENT_SHADER, fragmentText}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    GlTestTarget target(4, 4);
    ASSERT_TRUE(target.complete());

    struct Case {
        int channels;
        std::vector<std::uint8_t> texel;
        std::array<int, 4> sampled;
    } cases[] = {
        {1, {120}, {120, 120, 120, 255}},
        {2, {120, 77}, {120, 120, 120, 77}},
        {3, {10, 20, 30}, {10, 20, 30, 255}},
        {4, {10, 20, 30, 40}, {10, 20, 30, 40}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        OrvTexture t(writePng(dir, "c" + std::to_string(c.channels) + ".png", 1, 1, c.channels, c.texel));
        ASSERT_TRUE(t.isLoaded());
        EXPECT_EQ(t.channels(), c.channels);
        target.clear({0, 0, 0, 0});
        // This has to follow the load, which turns blending on for four channels; with it on, the
        // texel {10, 20, 30, 40} could be mixed with the cleared target and not arrive as it is.
        glDisable(GL_BLEND);
        glUseProgram(program);
        t.bind(0);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        EXPECT_EQ(target.pixel(2, 2), c.sampled);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(TextureTest, FourChannelImagesTurnBlendingOn) {
    TempDir dir;
    // Switched off first, so that the check sees what the load did, not what an earlier test left;
    // switched off again at the end for the tests after it.
    glDisable(GL_BLEND);
    OrvTexture t(writePng(dir, "leaf.png", 1, 1, 4, {1, 2, 3, 4}));
    ASSERT_TRUE(t.isLoaded());
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glDisable(GL_BLEND);
}

// Faces of a cube map must be squares of one size within the limit; unreadable ones are left out.
TEST(CubeMapFaces, SizesThatCannotMakeACubeAreNamed) {
    const std::array<std::string, 6> paths = {"r.png", "l.png", "t.png", "b.png", "f.png", "k.png"};
    const ImageHeader square{64, 64, 3};
    struct Case {
        const char* name;
        int face;                            // -1: all six as `square`
        std::optional<ImageHeader> header;   // what that face is instead
        std::string problem;
    } cases[] = {
        {"six equal squares", -1, square, ""},
        {"a face missing", 2, std::nullopt, ""},
        {"a grey face of the same size", 4, ImageHeader{64, 64, 1}, ""},
        {"a smaller face", 3, ImageHeader{32, 32, 3},
         "Cubemap face b.png is 32 x 32 pixels, unlike r.png (64 x 64 pixels): sky faces must be one size"},
        {"a face that is not square", 5, ImageHeader{64, 32, 3},
         "Cubemap face k.png is 64 x 32 pixels: sky faces must be square"},
        {"a face too large", 1, ImageHeader{5000, 5000, 3},
         "Image too large for a sky face: l.png is 5000 x 5000 pixels (at most 4096 a side)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::optional<ImageHeader>, 6> headers;
        headers.fill(square);
        // Face -1 leaves six squares. Face 3 with a 32 x 32 header changes b.png alone, while
        // r.png, face 0, keeps the size the message compares with; an empty header stands for a
        // face that could not be read.
        if (c.face >= 0) headers[c.face] = c.header;
        EXPECT_EQ(cubeFaceProblem(paths, headers), c.problem);
    }
}

TEST_F(TextureTest, CubeMapFillsAMissingFaceAndRefusesUnequalOnes) {
    TempDir dir;
    std::array<std::string, 6> paths;
    for (int i = 0; i < 6; ++i)
        paths[i] = writePng(dir, "face" + std::to_string(i) + ".png", 2, 2, 3, std::vector<std::uint8_t>(12, 90));
    {
        // A missing face is named and drawn black at the others' size, so the cube stays complete.
        std::array<std::string, 6> oneMissing = paths;
        oneMissing[2] = (dir.path() / "gone.png").string();
        ConsoleCapture console;
        CubeMapTexture cube(oneMissing);
        EXPECT_TRUE(cube.isLoaded());
        EXPECT_EQ(console.errLines(), std::vector<std::string>{"Failed to load cubemap texture: " + oneMissing[2]});
        cube.bind(0);
        // The six face targets are consecutive values starting at positive X, so i = 2 is positive
        // Y, the face whose file is missing.
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            GLint width = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_EQ(width, 2);
            std::vector<std::uint8_t> texels(12);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
            EXPECT_EQ(texels, std::vector<std::uint8_t>(12, i == 2 ? 0 : 90));
        }
    }
    {
        std::array<std::string, 6> unequal = paths;
        // A 1 x 1 face is square and within the limit, so only its difference from face 0 can
        // refuse the cube.
        unequal[4] = writePng(dir, "small.png", 1, 1, 3, {90, 90, 90});
        ConsoleCapture console;
        CubeMapTexture cube(unequal);
        EXPECT_FALSE(cube.isLoaded());
        EXPECT_EQ(cube.textureId, 0u);
        EXPECT_EQ(console.errLines(), std::vector<std::string>{"Cubemap face " + unequal[4] +
                                                               " is 1 x 1 pixels, unlike " + paths[0] +
                                                               " (2 x 2 pixels): sky faces must be one size"});
    }
}

TEST_F(TextureTest, ProceduralTextureUploadsTheComputedBricks) {
    ProceduralTexture t(5, 3);
    // 5 x 3 pixels of 3 bytes make 45, all zero until generate() runs; a row is 15 bytes, again no
    // multiple of 4.
    EXPECT_EQ(t.pixels, std::vector<std::uint8_t>(45, 0));
    t.generate();
    EXPECT_EQ(boundTexture(), 0);
    t.bind(0);
    EXPECT_EQ(readBack(GL_RGB, 5, 3, 3), t.pixels);
}

}  // namespace
