#include "app/FrameInput.h"

#include "app/RunControl.h"

float frameClockNow() { return static_cast<float>(glfwGetTime()); }

// An input script, when one runs, decides alone; else the window does.
bool isKeyHeld(const RunControl& run, GLFWwindow* window, int key) {
    if (auto held = run.scriptedKeyHeld(key)) return *held;
    return glfwGetKey(window, key) == GLFW_PRESS;
}

void cursorPosition(const RunControl& run, GLFWwindow* window, double& x, double& y) {
    if (run.scriptedCursor(x, y)) return;
    glfwGetCursorPos(window, &x, &y);
}
