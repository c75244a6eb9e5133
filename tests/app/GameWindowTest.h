#pragma once
// A game context on a hidden GL window shared by a suite's tests, found by the callbacks through
// the window's user pointer as in a run. Each test starts with a fresh context and switches and an
// open window.
#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/RuntimeFlags.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

class GameWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { window_ = new HiddenGlWindow(); }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(window_->ok());
        win = window_->window();
        flags = RuntimeFlags{};
        glfwSetWindowShouldClose(win, GLFW_FALSE);
        glfwSetWindowUserPointer(win, &app);
        // Pausing and resuming set the cursor of the game's own window.
        app.window = win;
    }
    void TearDown() override {
        glfwSetWindowUserPointer(win, nullptr);
        app.window = nullptr;
        flags = RuntimeFlags{};
    }

    inline static HiddenGlWindow* window_ = nullptr;
    GLFWwindow* win = nullptr;
    AppContext app;
};
