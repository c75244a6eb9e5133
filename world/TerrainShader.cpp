/*
 * Compiles four stage files, links them into one GL program and sets its uniforms by name. init
 * gives up at the first stage that fails and releases those already compiled, so a usable program
 * exists only after it returns true. The setters find their target through uniformLocation, which
 * asks GL once per name and remembers the answer. They write to whichever program is in use, so
 * useProgram has to be called before them.
 */
#include "world/TerrainShader.h"

#include <fstream>
#include <sstream>
#include <vector>
#include <glm/gtc/type_ptr.hpp>

#include "core/Console.h"
#include "render/gl.h"

namespace {
// Compiles one stage; 0 on failure. Any log of two or more characters counts as failure,
// so a stage that only draws warnings is refused too.
GLuint compileStage(const std::string& path, GLenum type) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        logErr("Failed to open shader file: " + path);
        return 0;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // With no length array, GL reads up to the terminating zero. The named string keeps the text
    // alive until glShaderSource has copied it.
    const std::string source = text.str();
    const char* sourcePtr = source.c_str();
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &sourcePtr, nullptr);
    glCompileShader(shader);
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // The reported length includes the terminating zero, so 0 or 1 means there is no text.
    if (logLength >= 2) {
        std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        logErr("Error compiling shader: " + path);
        logErr(log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

TerrainShader::TerrainShader(std::string vertexPath, std::string fragmentPath, std::string tessControlPath,
                             std::string tessEvaluationPath)
    : uniformCache_(8),
      vertexPath_(std::move(vertexPath)),
      fragmentPath_(std::move(fragmentPath)),
      tessControlPath_(std::move(tessControlPath)),
      tessEvaluationPath_(std::move(tessEvaluationPath)) {
    uniformCache_.max_load_factor(1.0f);
}

TerrainShader::~TerrainShader() {
    // Zero means that no program was created. Otherwise the GL context must still be current when
    // this runs.
    if (programId_ != 0) glDeleteProgram(programId_);
}

bool TerrainShader::init() {
    programId_ = glCreateProgram();
    struct Stage {
        // A reference is enough, because the path members outlive this local array.
        const std::string& path;
        GLenum type;
        const char* failure;
    };
    const Stage stages[] = {
        {vertexPath_, GL_VERTEX_SHADER, "Failed to compile vertex shader"},
        {fragmentPath_, GL_FRAGMENT_SHADER, "Failed to compile fragment shader"},
        {tessControlPath_, GL_TESS_CONTROL_SHADER, "Failed to compile tessellation control shader"},
        {tessEvaluationPath_, GL_TESS_EVALUATION_SHADER, "Failed to compile tessellation evaluation shader"},
    };
    std::vector<GLuint> compiled;
    for (const Stage& stage : stages) {
        const GLuint shader = compileStage(stage.path, stage.type);
        if (shader == 0) {
            logErr(stage.failure);
            // These shaders are not attached to the program yet, so nothing else would release
            // them.
            for (GLuint s : compiled) glDeleteShader(s);
            return false;
        }
        compiled.push_back(shader);
    }
    for (GLuint s : compiled) glAttachShader(programId_, s);
    glLinkProgram(programId_);
    GLint logLength = 0;
    glGetProgramiv(programId_, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength >= 2) {
        std::vector<char> log(static_cast<std::size_t>(logLength) + 1, '\0');
        glGetProgramInfoLog(programId_, logLength, nullptr, log.data());
        logErr("Error linking shader program: ");
        logErr(log.data());
        // The stage objects go with the program; nothing else holds them.
        for (GLuint s : compiled) glDeleteShader(s);
        return false;
    }
    // Deleting an attached shader only flags it; GL frees it together with the program, so the
    // linked program keeps working.
    for (GLuint s : compiled) glDeleteShader(s);
    return true;
}

void TerrainShader::useProgram() const {
    if (programId_ != 0) glUseProgram(programId_);
}

int TerrainShader::uniformLocation(const std::string& name) {
    auto it = uniformCache_.find(name);
    if (it != uniformCache_.end()) return it->second;
    // Members of a uniform struct are looked up by their full name, such as dirL.color.
    const int location = glGetUniformLocation(programId_, name.c_str());
    // A missing name is stored as -1 like any other result, so later calls return above and the
    // warning is not repeated every frame.
    uniformCache_.emplace(name, location);
    if (location == -1) logErr("Warning: Uniform '" + name + "' doesn't exist in shader");
    return location;
}

void TerrainShader::setMat4(const std::string& name, const glm::mat4& value) {
    const int location = uniformLocation(name);
    // glm stores matrices column by column, as GL expects, so no transpose is requested.
    if (location != -1) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void TerrainShader::setVec3(const std::string& name, const glm::vec3& value) {
    const int location = uniformLocation(name);
    if (location != -1) glUniform3fv(location, 1, glm::value_ptr(value));
}

// Also serves booleans and sampler units, which GL accepts through the same integer call; for a
// sampler the value is the texture unit's number, not the texture's handle.
void TerrainShader::setInt(const std::string& name, int value) {
    const int location = uniformLocation(name);
    if (location != -1) glUniform1i(location, value);
}

void TerrainShader::setFloat(const std::string& name, float value) {
    const int location = uniformLocation(name);
    if (location != -1) glUniform1f(location, value);
}
