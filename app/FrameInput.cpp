#include "app/FrameInput.h"

float frameClockNow() { return static_cast<float>(glfwGetTime()); }

bool isKeyHeld(GLFWwindow* window, int key) { return glfwGetKey(window, key) == GLFW_PRESS; }

void cursorPosition(GLFWwindow* window, double& x, double& y) { glfwGetCursorPos(window, &x, &y); }
