#pragma once
// The window's event callbacks: keys by game state, mouse buttons, cursor and scroll.
// The window's user pointer may hold the AppContext; without one the keys only change flags.
#include "render/gl.h"

struct AppContext;

// Keys, mouse buttons and the wheel make the keyboard and mouse the device in use (HUD prompts).
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
// What a key does in the current state, whichever device stands for it (the keyboard, a gamepad).
void handleKey(GLFWwindow* window, int key, int action, int mods);
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
void cursorPositionCallback(GLFWwindow* window, double x, double y);
void scrollCallback(GLFWwindow* window, double xOffset, double yOffset);
// The left click's use of the target: pick up, switch on the power, enter the house.
void useTarget(AppContext& app);
// Losing the focus pauses a playing game (not in a scripted or headless run).
void windowFocusCallback(GLFWwindow* window, int focused);

// Registers the callbacks in the order key, mouse button, cursor position, scroll, window focus.
void registerInputCallbacks(GLFWwindow* window);
