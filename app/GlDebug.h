#pragma once
// The OpenGL debug-message callback and the GLFW error callback, with their name tables.
#include "render/gl.h"

#include <string>

// "API", "Window System", ... ; "Unknown" for anything else. Core and AMD category enumerants
// share names.
const char* debugSourceName(GLenum source);
const char* debugTypeName(GLenum type);
const char* debugSeverityName(GLenum severity);

// The console line for one debug message, or "" for the ids that are ignored (131185, 131218).
std::string debugMessageLine(GLenum source, GLenum type, GLuint id, GLenum severity, const char* message);

void GLAPIENTRY glDebugCallback(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                const GLchar* message, const void* userParam);

// Prints "GLFW error <code>: <description>" on standard output.
void glfwErrorCallback(int code, const char* description);
