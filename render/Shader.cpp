/*
 * Compiles two GLSL stages, links them into one program and passes uniform values to it by name.
 * The constructors differ only in whether the stored sources are file names or GLSL text;
 * compileStage tells them apart by a flag, and createProgram is common to both. Building happens
 * wholly in the constructor, and a failure does not return to the caller, so a constructed object
 * holds a linked program. Callers make the program current before using the setters.
 */
#include "render/Shader.h"

#include "core/AssetPaths.h"
#include "core/Console.h"
#include "core/FatalExit.h"
#include "render/gl.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <sstream>
#include <vector>

// A const pointer at namespace scope is normally private to its file; the extern declaration in
// the header gives this one external linkage.
const char* const defaultVertexText =
    "#version 410\n"
    "layout(location = 0) in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";

// The initial value of "fragColor" holds until a caller sets that uniform.
const char* const defaultFragmentText =
    "#version 410\n"
    "uniform vec3 fragColor = vec3(0.96, 0.663, 0.722);\n"
    "out vec4 color;\n"
    "void main() { color = vec4(fragColor, 1.0); }\n";

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 0) return "";
    // The extra zero byte keeps the text terminated whatever the driver writes.
    std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    std::string text(log.data());
    // The log ends with its own line end; the console adds one.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

// The sources and the flag must be set before createProgram runs, since compileStage reads them.
Shader::Shader(const std::string& vertexFile, const std::string& fragmentFile)
    : vertexSource(vertexFile), fragmentSource(fragmentFile), fromText(false) {
    programId = createProgram();
}

Shader::Shader() : Shader(FromText{}, defaultVertexText, defaultFragmentText) {}

Shader::Shader(FromText, const std::string& vertexText, const std::string& fragmentText)
    : vertexSource(vertexText), fragmentSource(fragmentText), fromText(true) {
    programId = createProgram();
}

Shader::~Shader() {
    // GL only marks a current program for deletion, so it is unbound first. This also unbinds any
    // other program that was current.
    glUseProgram(0);
    glDeleteProgram(programId);
}

unsigned int Shader::compileStage(const std::string& nameOrText, unsigned int stageType) {
    std::string text;
    if (!fromText) {
        const std::string path = findAssetFile(nameOrText);
        if (path.empty()) {
            logOut("Could not find shader file: " + nameOrText);
            fatalExit();
        }
        // Binary mode hands the bytes to GL without line-end translation.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            logOut("Unable to load file[" + path + "]!");
            fatalExit();
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    } else {
        text = nameOrText;
    }

    const GLuint stage = glCreateShader(stageType);
    if (stage == 0) {
        logOut("Failed to create " + std::to_string(stageType));
        fatalExit();
    }
    const char* source = text.c_str();
    // With no length array GL reads up to the terminating zero. It copies the source, so the local
    // text may go afterwards.
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);

    GLint status = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE && glIsShader(stage)) {
        if (!fromText) logOut("Read shader: " + nameOrText);
        return stage;
    }
    // For a program built from text this prints the whole GLSL source, as that is what the
    // parameter holds.
    logOut("Failed to compile shader: " + nameOrText);
    logOut(infoLog(stage, false));
    glDeleteShader(stage);
    fatalExit();
}

unsigned int Shader::createProgram() {
    // The vertex stage comes first, so if both are broken only its error is reported.
    const GLuint vertex = compileStage(vertexSource, GL_VERTEX_SHADER);
    const GLuint fragment = compileStage(fragmentSource, GL_FRAGMENT_SHADER);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);

    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        // An attached stage would only be marked for deletion. Once linked, the program no longer
        // needs its stages, so they are detached and freed here.
        glDetachShader(program, vertex);
        glDetachShader(program, fragment);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return program;
    }
    logOut("Failed to link shader program:");
    logOut(infoLog(program, true));
    // Deleting the program detaches both stages, so the two deletes below free them at once.
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    fatalExit();
}

void Shader::useProgram() const { glUseProgram(programId); }

std::int32_t Shader::uniformLocation(const std::string& name) {
    auto it = uniformCache.find(name);
    if (it != uniformCache.end()) return it->second;
    const std::int32_t location = glGetUniformLocation(programId, name.c_str());
    // A missing uniform's -1 is stored too, so asking again costs no GL query. Entries stay valid
    // because the program is linked only once.
    uniformCache.emplace(name, location);
    return location;
}

void Shader::setInt(const std::string& name, int value) {
    // The location belongs to this program, but glUniform writes to the current one. With another
    // program current, the value could land in an unrelated uniform there.
    const std::int32_t loc = uniformLocation(name);
    if (loc != -1) glUniform1i(loc, value);
}

void Shader::setFloat(const std::string& name, float value) {
    const std::int32_t loc = uniformLocation(name);
    if (loc != -1) glUniform1f(loc, value);
}

void Shader::setVec2(const std::string& name, const glm::vec2& value) {
    const std::int32_t loc = uniformLocation(name);
    if (loc != -1) glUniform2f(loc, value.x, value.y);
}

void Shader::setVec3(const std::string& name, const glm::vec3& value) {
    const std::int32_t loc = uniformLocation(name);
    if (loc != -1) glUniform3f(loc, value.x, value.y, value.z);
}

void Shader::setMat3(const std::string& name, const glm::mat3& value) {
    const std::int32_t loc = uniformLocation(name);
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
    if (loc != -1) glUniformMatrix3fv(loc, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setMat4(const std::string& name, const glm::mat4& value) {
    const std::int32_t loc = uniformLocation(name);
    if (loc != -1) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(value));
}
