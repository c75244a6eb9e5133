/*
 * Turns OpenGL debug messages and GLFW errors into console text. glDebugCallback has
 * debugMessageLine build the text from the three name tables and prints it unless it comes back
 * empty. No state is kept between calls, and the text can be built without a GL context.
 */
#include "app/GlDebug.h"

#include "core/Console.h"

// The names are string literals, so the pointer stays valid for the whole run and is not to be
// freed.
const char* debugSourceName(GLenum source) {
    switch (source) {
        case GL_DEBUG_SOURCE_API:
        case GL_DEBUG_CATEGORY_API_ERROR_AMD: return "API";
        case GL_DEBUG_SOURCE_WINDOW_SYSTEM:
        case GL_DEBUG_CATEGORY_WINDOW_SYSTEM_AMD: return "Window System";
        case GL_DEBUG_SOURCE_SHADER_COMPILER:
        case GL_DEBUG_CATEGORY_SHADER_COMPILER_AMD: return "Shader Compiler";
        case GL_DEBUG_SOURCE_THIRD_PARTY: return "Third Party";
        case GL_DEBUG_SOURCE_APPLICATION:
        case GL_DEBUG_CATEGORY_APPLICATION_AMD: return "Application";
        case GL_DEBUG_SOURCE_OTHER:
        case GL_DEBUG_CATEGORY_OTHER_AMD: return "Other";
        default: return "Unknown";
    }
}

// AMD's categories mix source and type in one set, which is why GL_DEBUG_CATEGORY_OTHER_AMD has a
// case both here and in debugSourceName.
const char* debugTypeName(GLenum type) {
    switch (type) {
        case GL_DEBUG_TYPE_ERROR: return "Error";
        case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR:
        case GL_DEBUG_CATEGORY_DEPRECATION_AMD: return "Deprecated Behavior";
        case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR:
        case GL_DEBUG_CATEGORY_UNDEFINED_BEHAVIOR_AMD: return "Undefined Behavior";
        case GL_DEBUG_TYPE_PORTABILITY: return "Portability";
        case GL_DEBUG_TYPE_PERFORMANCE:
        case GL_DEBUG_CATEGORY_PERFORMANCE_AMD: return "Performance";
        case GL_DEBUG_TYPE_OTHER:
        case GL_DEBUG_CATEGORY_OTHER_AMD: return "Other";
        default: return "Unknown";
    }
}

// A severity besides these three, such as a notification, reads "Unknown".
const char* debugSeverityName(GLenum severity) {
    switch (severity) {
        case GL_DEBUG_SEVERITY_HIGH: return "High";
        case GL_DEBUG_SEVERITY_MEDIUM: return "Medium";
        case GL_DEBUG_SEVERITY_LOW: return "Low";
        default: return "Unknown";
    }
}

std::string debugMessageLine(GLenum source, GLenum type, GLuint id, GLenum severity, const char* message) {
    // Driver chatter about buffer placement and shader recompiles.
    if (id == 131185 || id == 131218) return "";
    // A null message leaves the text part empty. Message "x" from the API, of type error, high
    // severity and id 7 gives "OpenGL Error: x [Source = API, Type = Error, Severity = High, ID =
    // 7]".
    return std::string("OpenGL Error: ") + (message ? message : "") + " [Source = " + debugSourceName(source) +
           ", Type = " + debugTypeName(type) + ", Severity = " + debugSeverityName(severity) +
           ", ID = " + std::to_string(id) + "]";
}

// The signature and GLAPIENTRY have to match what OpenGL expects of a debug callback.
void GLAPIENTRY glDebugCallback(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei /*length*/,
                                const GLchar* message, const void* /*userParam*/) {
    std::string line = debugMessageLine(source, type, id, severity, message);
    if (!line.empty()) logOut(line);
}

void glfwErrorCallback(int code, const char* description) {
    logOut("GLFW error " + std::to_string(code) + ": " + (description ? description : ""));
}
