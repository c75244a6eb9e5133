#pragma once
// The small layer under the game: the GL context check with a default program and a built-in
// mesh, their release, and window screenshots.
#include "render/Shader.h"

#include <cstdint>
#include <memory>
#include <string>

// What the framework makes, owned by the run (AppContext) so that nothing with a GL name is left
// for a static destructor.
struct FrameworkObjects {
    // The fallback program for whatever draws before a game program is made current.
    std::unique_ptr<Shader> defaultProgram;
    unsigned int meshVao = 0;
    unsigned int meshVbo = 0;
    unsigned int meshEbo = 0;
    int meshIndexCount = 0;
    // Set once start-up has begun making them.
    bool started = false;
};

// Needs a current context with GLEW initialised. Prints "No context available. Exiting." or
// "GLEW not available. Exiting." and returns false when either is missing.
bool initFramework(FrameworkObjects& objects);

// Deletes the built-in mesh and the default program (context still current); nothing when the
// framework was never started or is already released.
void releaseFramework(FrameworkObjects& objects);

// Reads the window's pixels and writes `baseName` + ".ppm". On failure prints a line naming the
// path on standard error and returns false.
bool saveScreenshot(const std::string& baseName, std::uint32_t width, std::uint32_t height);
