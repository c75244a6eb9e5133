#include "app/RunControl.h"
#include "render/gl.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> delivered;
void recordKey(GLFWwindow*, int key, int, int action, int) {
    delivered.push_back("key " + std::to_string(key) + (action == GLFW_PRESS ? " press" : " release"));
}
void recordCursor(GLFWwindow*, double x, double y) {
    delivered.push_back("cursor " + std::to_string(int(x)) + " " + std::to_string(int(y)));
}

// A scripted run must not see what the display reports by itself (a cursor the X server warps when
// another window comes and goes, a stray key): the script's events reach the game's callbacks, and
// the window is left with none of its own, so a play-through gives the same frames every time.
TEST(RunControlGl, AScriptedRunTakesTheWindowsInputCallbacksOver) {
    HiddenGlWindow window(64, 64);
    ASSERT_TRUE(window.ok());
    GLFWwindow* w = window.window();
    TempDir dir;
    const std::string script = dir.write("input.txt", "0 press W\n0 cursor 12 34\n").string();
    glfwSetKeyCallback(w, recordKey);
    glfwSetCursorPosCallback(w, recordCursor);
    delivered.clear();

    RunControl run;
    const char* argv[] = {"vesk-gloamer", "--script", script.c_str()};
    ConsoleCapture console;
    ASSERT_TRUE(run.setUpRun(3, argv));
    run.runFrameTime(0.02f);
    run.playScriptInput(w);

    EXPECT_THAT(delivered, testing::ElementsAre("key 87 press", "cursor 12 34"));
    EXPECT_EQ(glfwSetKeyCallback(w, nullptr), nullptr);
    EXPECT_EQ(glfwSetCursorPosCallback(w, nullptr), nullptr);
    EXPECT_EQ(glfwSetMouseButtonCallback(w, nullptr), nullptr);
    EXPECT_EQ(glfwSetScrollCallback(w, nullptr), nullptr);
}

}  // namespace
