#pragma once
// The loop's clock and its held-key and cursor queries, kept in one place so another source
// (a scripted run) can replace them.
#include "render/gl.h"

class RunControl;

// Seconds since GLFW started, as float.
float frameClockNow();
// True while `key` is held down in `window`.
bool isKeyHeld(const RunControl& run, GLFWwindow* window, int key);
// The cursor position in window coordinates.
void cursorPosition(const RunControl& run, GLFWwindow* window, double& x, double& y);
