#pragma once
#include <string>

struct AppContext;

// A start-up failure: releases what start-up built (GL objects, then the window and GLFW, then
// the audio device and physics), prints "ERROR: " + text on standard output, waits for a key
// (returns at once when standard input is empty) and returns exit status 1.
int errorExit(AppContext& app, const std::string& text);
