#pragma once
// A linked vertex + fragment GL program with a cache of uniform locations.
// Any build failure prints its line, waits for one key and ends the process with status 1.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

class Shader {
public:
    // Tag for building a program from GLSL text instead of files.
    struct FromText {};

    // Finds both stage files through the upward asset search, compiles and links them.
    Shader(const std::string& vertexFile, const std::string& fragmentFile);
    // The framework's default program: a flat colour "fragColor" over "position" at location 0.
    Shader();
    // A program from two GLSL texts; prints no "Read shader:" lines.
    Shader(FromText, const std::string& vertexText, const std::string& fragmentText);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void useProgram() const;
    // Cached location of a uniform; -1 (also cached) when the program lacks it. Prints nothing.
    std::int32_t uniformLocation(const std::string& name);

    // Each setter writes into the current program and does nothing for a missing uniform.
    void setInt(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    void setVec2(const std::string& name, const glm::vec2& value);
    void setVec3(const std::string& name, const glm::vec3& value);
    void setMat3(const std::string& name, const glm::mat3& value);
    void setMat4(const std::string& name, const glm::mat4& value);

    unsigned int programId = 0;
    std::string vertexSource;
    std::string fragmentSource;
    bool fromText = false;

private:
    unsigned int compileStage(const std::string& nameOrText, unsigned int stageType);
    unsigned int createProgram();

    std::unordered_map<std::string, std::int32_t> uniformCache;
};

// The framework's default program texts (GLSL 410).
extern const char* const defaultVertexText;
extern const char* const defaultFragmentText;
