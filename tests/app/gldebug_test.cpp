/*
 * Checks the names given to GL debug enumerants and the console lines the GL and GLFW callbacks
 * print. The callbacks are called directly, so these tests open no window.
 */
#include "app/GlDebug.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GlDebug, NameTablesMapCoreAndVendorEnumerants) {
    EXPECT_STREQ(debugSourceName(GL_DEBUG_SOURCE_SHADER_COMPILER), "Shader Compiler");
    // AMD's older extension has one category in place of source and type, so its values turn up in
    // both tables.
    EXPECT_STREQ(debugSourceName(GL_DEBUG_CATEGORY_SHADER_COMPILER_AMD), "Shader Compiler");
    EXPECT_STREQ(debugSourceName(GL_DEBUG_SOURCE_THIRD_PARTY), "Third Party");
    EXPECT_STREQ(debugSourceName(0x1234), "Unknown");
    EXPECT_STREQ(debugTypeName(GL_DEBUG_CATEGORY_UNDEFINED_BEHAVIOR_AMD), "Undefined Behavior");
    EXPECT_STREQ(debugTypeName(GL_DEBUG_TYPE_PORTABILITY), "Portability");
    // Markers, like the notification severity below, have no name of their own and get the same
    // fallback as an unknown number.
    EXPECT_STREQ(debugTypeName(GL_DEBUG_TYPE_MARKER), "Unknown");
    EXPECT_STREQ(debugSeverityName(GL_DEBUG_SEVERITY_MEDIUM), "Medium");
    EXPECT_STREQ(debugSeverityName(GL_DEBUG_SEVERITY_NOTIFICATION), "Unknown");
}

TEST(GlDebug, CallbackLineAndIgnoredIds) {
    ConsoleCapture console;
    glDebugCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 1282, GL_DEBUG_SEVERITY_HIGH, -1, "bad enum", nullptr);
    // This id and the next are on the ignore list.
    glDebugCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, 131185, GL_DEBUG_SEVERITY_LOW, -1, "buffer", nullptr);
    glDebugCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_OTHER, 131218, GL_DEBUG_SEVERITY_LOW, -1, "recompile", nullptr);
    glfwErrorCallback(65544, "X11: no display");
    // Comparing the whole list also proves that the two ignored messages printed nothing.
    EXPECT_EQ(console.outLines(),
              (std::vector<std::string>{
                  "OpenGL Error: bad enum [Source = API, Type = Error, Severity = High, ID = 1282]",
                  "GLFW error 65544: X11: no display"}));
}

}  // namespace
