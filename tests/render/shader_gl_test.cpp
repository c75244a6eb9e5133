/*
 * Builds shader programs from text and from files in a real GL context, then draws with them or
 * queries their uniforms while the console is captured. A failed build ends the process, so those
 * cases run in the child processes of death tests, which match the text on stderr and the exit
 * code. The tests share one hidden window made for the suite.
 */
#include "render/Shader.h"

#include "GlTestTarget.h"
#include "core/Console.h"
#include "core/FatalExit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

class ShaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = std::make_unique<HiddenGlWindow>(); }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override { ASSERT_TRUE(window->ok()) << "no GL 4.1 window could be made"; }
    static std::unique_ptr<HiddenGlWindow> window;
};
std::unique_ptr<HiddenGlWindow> ShaderTest::window;

// One triangle covering the whole viewport, positions at attribute 0.
void drawFullScreenTriangle() {
    // The long edge from (3, -1) to (-1, 3) passes through (1, 1), so the triangle covers the
    // whole clip square and the excess is clipped.
    const float positions[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(positions), positions, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// The child of a death test shows its stdout lines on stderr, where the matcher looks.
void consoleToStderr() {
    // Any read from stdin now meets end of file at once, so the child can't block waiting for
    // input.
    std::freopen("/dev/null", "r", stdin);
    setConsoleStreams(&std::cerr, &std::cerr);
}

TEST_F(ShaderTest, DefaultProgramDrawsItsColourAndPrintsNothing) {
    // Has to exist before the program is built, or printing during construction would go
    // unnoticed.
    ConsoleCapture console;
    Shader program;
    EXPECT_TRUE(program.fromText);
    EXPECT_EQ(console.out(), "");
    GlTestTarget target(8, 8);
    ASSERT_TRUE(target.complete());
    target.clear({0, 0, 0, 1});
    program.useProgram();
    drawFullScreenTriangle();
    EXPECT_EQ(target.pixel(4, 4), (std::array<int, 4>{245, 169, 184, 255}));

    program.setVec3("fragColor", {0, 1, 0});
    // Drawn at the same depth as the first triangle without a clear in between, so it relies on
    // the depth test being off, the default in a new context.
    drawFullScreenTriangle();
    EXPECT_EQ(target.pixel(4, 4), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST_F(ShaderTest, FileProgramReportsEachStageByItsName) {
    ConsoleCapture console;
    Shader program("assets/shaders/texture.vert", "assets/shaders/texture.frag");
    EXPECT_NE(program.programId, 0u);
    EXPECT_EQ(console.outLines(), (std::vector<std::string>{"Read shader: assets/shaders/texture.vert",
                                                            "Read shader: assets/shaders/texture.frag"}));
}

TEST_F(ShaderTest, MissingUniformIsCachedAndSkippedSilently) {
    Shader program;
    program.useProgram();
    ConsoleCapture console;
    // GL ignores uniform writes to location -1 without raising an error, which is what lets the
    // setters below pass silently. The second lookup afterwards must give the same answer, again
    // without printing.
    EXPECT_EQ(program.uniformLocation("noSuchUniform"), -1);
    program.setFloat("noSuchUniform", 1.0f);
    program.setVec3("noSuchUniform", {1, 2, 3});
    program.setMat4("noSuchUniform", glm::mat4(1.0f));
    EXPECT_EQ(program.uniformLocation("noSuchUniform"), -1);
    EXPECT_NE(program.uniformLocation("fragColor"), -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(console.out() + console.err(), "");
}

TEST_F(ShaderTest, BuildFailuresPrintTheirLineAndExit1) {
    // The threadsafe style starts the test binary afresh for the child instead of continuing from
    // a bare fork, so the child sets up its own window and context rather than using the parent's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is a pattern searched for in stderr. Having "released" right after the
    // message proves the release hook ran, and ran after it.
    EXPECT_EXIT(
        {
            consoleToStderr();
            // The run's objects are released after the message and before the process ends.
            setFatalExitRelease([] { logErr("released"); });
            Shader("assets/shaders/missing.vert", "assets/shaders/texture.frag");
        },
        ::testing::ExitedWithCode(1), "Could not find shader file: assets/shaders/missing.vert\nreleased\n");
    // The undeclared name nonsense makes the fragment stage fail to compile. The message carries
    // the shader's source, so the pattern can include its first line.
    EXPECT_EXIT(
        {
            consoleToStderr();
            Shader(Shader::FromText{}, defaultVertexText, "#version 410\nvoid main() { nonsense; }\n");
        },
        ::testing::ExitedWithCode(1), "Failed to compile shader: #version 410");
    EXPECT_EXIT(
        {
            consoleToStderr();
            // Both stages compile, but the fragment stage has no main.
            Shader(Shader::FromText{}, defaultVertexText, "#version 410\nout vec4 c;\nvoid other() { c = vec4(1); }\n");
        },
        ::testing::ExitedWithCode(1), "Failed to link shader program:\n");
}

}  // namespace
