// The scene program end to end: a lit, textured quad drawn into an off-screen target.
#include "render/Geometry.h"
#include "render/OrvTexture.h"
#include "render/SceneLights.h"
#include "render/SceneUniforms.h"
#include "render/Shader.h"
#include "render/TextureMaterial.h"

#include "GlTestTarget.h"
#include "support/TestSupport.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <memory>

namespace {

// The quad's positions, normals and texture coordinates at attributes 0, 1 and 2.
class QuadMesh {
public:
    // Needs a current GL context. The geometry is copied into GL buffers, so g need not outlive
    // the constructor; only the index count is kept for draw().
    explicit QuadMesh(const Geometry& g) : count(static_cast<GLsizei>(g.indices.size())) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(4, buffers);
        attribute(0, g.positions.data(), g.positions.size() * sizeof(glm::vec3), 3);
        attribute(1, g.normals.data(), g.normals.size() * sizeof(glm::vec3), 3);
        attribute(2, g.texCoords.data(), g.texCoords.size() * sizeof(glm::vec2), 2);
        // The element buffer binding is stored in the bound vertex array, so this must happen
        // while vao is bound. draw() then binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[3]);
        // Four bytes an index, matching GL_UNSIGNED_INT in draw().
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * 4), g.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    // Runs with the fixture's destruction, before TearDownTestSuite drops the window, so the
    // context that owns these names still exists.
    ~QuadMesh() {
        glDeleteBuffers(4, buffers);
        glDeleteVertexArrays(1, &vao);
    }
    void draw() const {
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }

private:
    // index is both the shader attribute and the slot in buffers. glVertexAttribPointer records
    // whichever buffer is bound to GL_ARRAY_BUFFER at the call, so the bind has to come first. A
    // stride of 0 means tightly packed values.
    void attribute(GLuint index, const void* data, size_t bytes, GLint components) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[index]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    GLuint vao = 0;
    GLuint buffers[4] = {};
    GLsizei count;
};

// One window serves the whole suite, while the program, material, mesh, lights and fog are made
// anew for each test, so a test may change them freely without affecting the next.
class SceneRenderTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is built, so the window already exists when the target
    // member is constructed, which is ahead of SetUp.
    static void SetUpTestSuite() { window = std::make_unique<HiddenGlWindow>(); }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        ASSERT_TRUE(window->ok()) << "no GL 4.1 window could be made";
        // Swallows the "Read shader" lines that loading a program from files prints, until SetUp
        // returns.
        ConsoleCapture quiet;
        program = std::make_shared<Shader>("assets/shaders/texture.vert", "assets/shaders/texture.frag");
        const std::string png = (dir.path() / "white.png").string();
        const std::vector<std::uint8_t> white(2 * 2 * 3, 255);
        // The last argument is the row stride: 2 pixels of 3 bytes. Pure white also counts as lamp
        // glass, but the street lamp is off by default, so it does not glow unless a test turns
        // the lamp on.
        stbi_write_png(png.c_str(), 2, 2, 3, white.data(), 6);
        material = std::make_shared<TextureMaterial>(program, glm::vec3(0.1f, 0.7f, 0.1f), 2.0f,
                                                     std::make_shared<OrvTexture>(png));
        // A 2 x 2 quad in front of a camera at the origin looking down -z.
        mesh = std::make_unique<QuadMesh>(makeQuad(2.0f, 2.0f, 1.0f));
        glEnable(GL_DEPTH_TEST);
    }

    // Draws the quad `distance` units ahead with the given turn and returns the centre pixel.
    std::array<int, 4> drawQuad(const glm::mat4& placement, bool outlined = false, float distance = 8.0f) {
        target.clear({0, 0, 0, 1});
        const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
        // The lantern shares the camera's position, so a quad facing the camera also faces the
        // light. A lantern position set by a test is overwritten here; its colour and attenuation
        // are not.
        lights.pointL.position = glm::vec3(0.0f);
        // Lights and fog are uploaded again for each draw, so a test only has to change the
        // fixture's fields before calling drawQuad.
        setSceneUniforms(program, viewProj, glm::vec3(0.0f), lights, fog, false, false, false);
        setOutlineObject(program, outlined);
        // The right-hand matrix applies first: the quad is turned about its own origin and then
        // moved ahead of the camera.
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), {0, -1, -distance}) * placement;
        program->setMat4("modelMatrix", model);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling
        // too; for the pure turns used in these tests it equals the rotation itself.
        program->setMat3("normalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
        material->bind();
        mesh->draw();
        // A 32 x 32 image has its centre on a corner between four pixels. This one is up and right
        // of it, so its ray is slightly off the axis.
        return target.pixel(16, 16);
    }

    static std::unique_ptr<HiddenGlWindow> window;
    Fog fog;
    SceneLights lights;
    TempDir dir;
    std::shared_ptr<Shader> program;
    std::shared_ptr<Material> material;
    std::unique_ptr<QuadMesh> mesh;
    // Square, to match the aspect ratio of 1 in drawQuad's projection.
    GlTestTarget target{32, 32};
};
std::unique_ptr<HiddenGlWindow> SceneRenderTest::window;

int brightness(const std::array<int, 4>& p) { return p[0] + p[1] + p[2]; }

TEST_F(SceneRenderTest, QuadFacingTheLanternIsBrighterThanFacingAway) {
    ASSERT_TRUE(target.complete());
    fog.enabled = false;
    const auto facing = drawQuad(glm::mat4(1.0f));
    // Shows the quad's other side, so the test depends on face culling being off.
    const auto away = drawQuad(glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {0, 1, 0}));
    // A factor plus an offset, so two nearly black pixels can't pass: a back summing to 40 needs a
    // front above 110.
    EXPECT_GT(brightness(facing), 2 * brightness(away) + 30) << facing[0] << " vs " << away[0];
    EXPECT_GT(brightness(away), 0) << "ambient and moonlight still light the back";
    // Warm lantern: red above blue.
    EXPECT_GT(facing[0], facing[2]);
}

TEST_F(SceneRenderTest, FogEndGivesTheFogColour) {
    ASSERT_TRUE(target.complete());
    fog.enabled = true;
    fog.start = 1.0f;
    // Equal to drawQuad's default distance, so the quad lies where the fog is complete and its own
    // colour is gone. The expected bytes are the fog colour times 255: 0.2 gives 51, 0.4 gives 102
    // and 0.6 gives 153.
    fog.end = 8.0f;
    fog.color = {0.2f, 0.4f, 0.6f};
    const auto fogged = drawQuad(glm::mat4(1.0f));
    EXPECT_NEAR(fogged[0], 51, 1);
    EXPECT_NEAR(fogged[1], 102, 1);
    EXPECT_NEAR(fogged[2], 153, 1);

    fog.end = 24.0f;
    const auto clear = drawQuad(glm::mat4(1.0f));
    EXPECT_GT(clear[0], fogged[0] + 20) << "nearer than the fog end the lit colour shows through";
}

TEST_F(SceneRenderTest, SecondOutputCarriesNormalAndOutlineMark) {
    ASSERT_TRUE(target.complete());
    drawQuad(glm::mat4(1.0f), false);
    glm::vec4 data = target.data(16, 16);
    // Unturned, the quad's normal is +z, towards the camera, and the second output holds it as 1.
    // Its fourth component is the outline mark, the only part the second draw should change.
    EXPECT_NEAR(data.z, 1.0f, 1e-2f);
    EXPECT_EQ(data.w, 0.0f);
    drawQuad(glm::mat4(1.0f), true);
    data = target.data(16, 16);
    EXPECT_NEAR(data.z, 1.0f, 1e-2f);
    EXPECT_EQ(data.w, 1.0f);
}

TEST_F(SceneRenderTest, WhiteLampGlassGlowsInTheLampColourOnlyWithThePowerOn) {
    ASSERT_TRUE(target.complete());
    fog.enabled = false;
    // The lamp far off, so none of its light reaches the quad: any glow is the glass's own.
    lights.streetLampL = makeStreetLampLight();
    lights.streetLampL.position = {0, 0, 500};
    // Turned from the lantern, whose direct light would otherwise brighten the face and hide
    // whether the glass glows by itself.
    const glm::mat4 away = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {0, 1, 0});

    struct Case {
        int grey;
        bool powerOn;
        bool glows;
    };
    // 229 is the palest texel of any other texture (the flower petals).
    const Case cases[] = {{255, true, true}, {255, false, false}, {229, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grey << (c.powerOn ? " on" : " off"));
        const std::string png = (dir.path() / ("grey" + std::to_string(c.grey) + ".png")).string();
        const std::vector<std::uint8_t> texels(2 * 2 * 3, static_cast<std::uint8_t>(c.grey));
        stbi_write_png(png.c_str(), 2, 2, 3, texels.data(), 6);
        material = std::make_shared<TextureMaterial>(program, glm::vec3(0.1f, 0.7f, 0.1f), 2.0f,
                                                     std::make_shared<OrvTexture>(png));
        lights.streetLampL.enabled = c.powerOn;
        const auto p = drawQuad(away);
        if (c.glows) {
            // Full brightness in the lamp's warm colour (3.5, 3.2, 2.5) scaled to 1.
            EXPECT_NEAR(p[0], 255, 1);
            // Dividing by the largest component keeps the hue: 3.2 / 3.5 * 255 is about 233 and
            // 2.5 / 3.5 * 255 about 182.
            EXPECT_NEAR(p[1], 233, 2);
            EXPECT_NEAR(p[2], 182, 2);
        } else {
            // An average below 80 a channel leaves room for ambient light and is far from the
            // glowing sum of about 670.
            EXPECT_LT(brightness(p), 3 * 80);
        }
    }
}

// The highlight alone (a black texture, the specular weight only, the lantern at the camera with no
// falloff and the moon dark) is the reflection's facing raised to the material's exponent, read as a
// whole number from 1 to 15.
TEST_F(SceneRenderTest, HighlightIsTheFacingToTheWholeExponent) {
    ASSERT_TRUE(target.complete());
    fog.enabled = false;
    lights.dirL.color = glm::vec3(0.0f);
    lights.pointL.color = glm::vec3(1.0f);
    lights.pointL.attenuation = {1.0f, 0.0f, 0.0f};
    const std::string png = (dir.path() / "black.png").string();
    const std::vector<std::uint8_t> black(2 * 2 * 3, 0);
    stbi_write_png(png.c_str(), 2, 2, 3, black.data(), 6);
    auto texture = std::make_shared<OrvTexture>(png);
    // Turned 20 degrees: the reflection of the lantern's light leaves the eye at 40 degrees.
    const glm::mat4 turned =
        glm::translate(glm::mat4(1.0f), {0, 1, 0}) * glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), {0, 1, 0});
    auto highlight = [&](float exponent) {
        material = std::make_shared<TextureMaterial>(program, glm::vec3(0.0f, 0.0f, 1.0f), exponent, texture);
        // The upward 1 in turned cancels drawQuad's downward 1, leaving the quad's origin on the
        // viewing axis, 4 units ahead. The channel is read back in steps of 1/255, hence the
        // tolerance of 2.5 steps below.
        return drawQuad(turned, false, 4.0f)[1] / 255.0f;
    };
    // Exponent 1 gives the facing itself, about 0.77. The measured value is the base for the
    // powers below, so the pixel's small offset from the axis is not magnified by them.
    const float facing = highlight(1.0f);
    EXPECT_NEAR(facing, std::cos(glm::radians(40.0f)), 0.04f) << "the centre pixel looks a little off the axis";
    struct Case {
        float exponent;
        int power;
    };
    // The last three rows cover fractions and limits: 2.4 acts as 2, 0.5 as 1 and 40 as 15. The
    // limit is visible: 0.766 to the 15th is still about 4.7 steps of 255, to the 40th practically
    // 0.
    const Case cases[] = {{2.0f, 2}, {3.0f, 3}, {4.0f, 4}, {8.0f, 8}, {2.4f, 2}, {0.5f, 1}, {40.0f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exponent);
        EXPECT_NEAR(highlight(c.exponent), std::pow(facing, static_cast<float>(c.power)), 2.5f / 255.0f);
    }
}

TEST_F(SceneRenderTest, FrameUniformsReachTheSceneProgramByName) {
    fog.enabled = false;
    fog.start = 2.5f;
    fog.end = 17.0f;
    fog.color = {0.1f, 0.2f, 0.3f};
    // Hides the fixture's lights, so the values not set here are the defaults, which the table
    // below spells out.
    SceneLights lights;
    lights.streetLampL.position = {7, 8, 9};
    lights.pointL.position = {1, 2, 3};
    // With 0.5 seconds left the flash is at its peak, which is why the table expects its colour
    // times 1.2.
    lights.pickupL = pickupFlash({4, 5, 6}, 0.5f);
    const glm::mat4 viewProj = glm::perspective(1.0f, 1.5f, 0.5f, 50.0f);
    // Nothing is drawn: the values are read back from the program. Fog is off, yet its range and
    // colour must still arrive.
    setSceneUniforms(program, viewProj, {-1, -2, -3}, lights, fog, true, false, true);

    const GLuint id = program->programId;
    auto location = [id](const char* name) { return glGetUniformLocation(id, name); };
    struct Vec3Case {
        const char* name;
        glm::vec3 value;
    };
    // dirL.direction is fed from the light's position field, which holds a direction for this
    // light.
    const Vec3Case vectors[] = {
        {"camera_world", {-1, -2, -3}},
        {"globalAmbientLight", globalAmbient},
        {"dirL.color", {0.2f, 0.2f, 0.3f}},
        {"dirL.direction", lights.dirL.position},
        {"pointL.color", {2.0f, 1.9f, 1.7f}},
        {"pointL.position", {1, 2, 3}},
        {"pointL.attenuation", {1.0f, 0.09f, 0.032f}},
        {"pickupL.color", 1.2f * glm::vec3(1.2f, 0.96f, 0.24f)},
        {"pickupL.position", {4, 5, 6}},
        {"pickupL.attenuation", {1.0f, 1.0f, 0.5f}},
        {"streetLampL.color", {3.5f, 3.2f, 2.5f}},
        {"streetLampL.position", {7, 8, 9}},
        {"streetLampL.attenuation", {1.0f, 0.25f, 0.15f}},
        {"fogColor", {0.1f, 0.2f, 0.3f}},
    };
    for (const Vec3Case& c : vectors) {
        SCOPED_TRACE(c.name);
        // A misspelt name, or a uniform the linker dropped, has location -1. Stopping here keeps
        // the read below from failing and leaving v at its initial value.
        ASSERT_NE(location(c.name), -1);
        glm::vec3 v(0.0f);
        glGetUniformfv(id, location(c.name), &v[0]);
        EXPECT_NEAR(glm::length(v - c.value), 0.0f, 1e-5f);
    }
    struct IntCase {
        const char* name;
        int value;
    };
    const IntCase switches[] = {{"pointL.enabled", 1},  {"pickupL.enabled", 1}, {"streetLampL.enabled", 0},
                                {"fogEnabled", 0},      {"draw_normals", 1},    {"draw_texcoords", 0},
                                {"isOutlineObject", 0}, {"isWireframe", 1}};
    for (const IntCase& c : switches) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(location(c.name), -1);
        // Starts at -1 so that a read that wrote nothing can't pass for a switch that is off.
        GLint v = -1;
        glGetUniformiv(id, location(c.name), &v);
        EXPECT_EQ(v, c.value);
    }
    GLfloat fog[2] = {};
    glGetUniformfv(id, location("fogStart"), &fog[0]);
    glGetUniformfv(id, location("fogEnd"), &fog[1]);
    EXPECT_EQ(fog[0], 2.5f);
    EXPECT_EQ(fog[1], 17.0f);
    glm::mat4 m(0.0f);
    glGetUniformfv(id, location("viewProjMatrix"), &m[0][0]);
    // Exact comparison works because the floats are stored and read back unconverted; glm and GL
    // both keep the matrix column by column.
    EXPECT_EQ(m, viewProj);
}

}  // namespace
