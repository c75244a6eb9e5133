#pragma once
// The window's event callbacks: keys by game state, mouse buttons, cursor and scroll.
// The window's user pointer may hold the AppContext; without one the keys only change flags.
#include "render/gl.h"

void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void cursorPositionCallback(GLFWwindow* window, double x, double y);
void scrollCallback(GLFWwindow* window, double xOffset, double yOffset);
// Losing the focus pauses a playing game (not in a scripted or headless run).
void windowFocusCallback(GLFWwindow* window, int focused);

// Registers the callbacks in the order key, mouse button, cursor position, scroll, window focus.
void registerInputCallbacks(GLFWwindow* window);
