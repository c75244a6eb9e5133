#include "app/FrameInput.h"

#include "app/RunControl.h"

float frameClockNow() { return static_cast<float>(glfwGetTime()); }

// An input script, when one runs, decides alone; else the window does.
bool isKeyHeld(GLFWwindow* window, int key) {
    if (auto held = scriptedKeyHeld(key)) return *held;
    return glfwGetKey(window, key) == GLFW_PRESS;
}

void cursorPosition(GLFWwindow* window, double& x, double& y) {
    if (scriptedCursor(x, y)) return;
    glfwGetCursorPos(window, &x, &y);
}
