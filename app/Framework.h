#pragma once
// The small layer under the game: the GL context check with a default program and a built-in
// mesh, their release, and window screenshots.
#include <cstdint>
#include <string>

// Needs a current context with GLEW initialised. Prints "No context available. Exiting." or
// "GLEW not available. Exiting." and returns false when either is missing.
bool initFramework();

// Deletes the built-in mesh and the default program (context still current).
void releaseFramework();

// Reads the window's pixels and writes `baseName` + ".ppm". On failure prints a line naming the
// path on standard error and returns false.
bool saveScreenshot(const std::string& baseName, std::uint32_t width, std::uint32_t height);
