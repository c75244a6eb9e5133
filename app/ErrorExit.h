#pragma once
#include <string>

// A start-up failure: terminates GLFW, prints "ERROR: " + text on standard output, waits for a
// key (returns at once when standard input is empty) and returns exit status 1.
int errorExit(const std::string& text);
