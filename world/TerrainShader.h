#pragma once
// The terrain's four-stage program (vertex, tessellation control and evaluation, fragment).
// Unlike the scene Shader it reports a failed build to its caller and warns once about
// each uniform name the program lacks.
#include <string>
#include <unordered_map>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class TerrainShader {
public:
    TerrainShader(std::string vertexPath, std::string fragmentPath, std::string tessControlPath,
                  std::string tessEvaluationPath);
    ~TerrainShader();
    TerrainShader(const TerrainShader&) = delete;
    TerrainShader& operator=(const TerrainShader&) = delete;

    // Compiles the four stages and links them; prints what failed and returns false.
    bool init();
    void useProgram() const;
    unsigned int programId() const { return programId_; }

    int uniformLocation(const std::string& name);
    void setMat4(const std::string& name, const glm::mat4& value);
    void setVec3(const std::string& name, const glm::vec3& value);
    void setInt(const std::string& name, int value);
    void setFloat(const std::string& name, float value);

private:
    unsigned int programId_ = 0;
    std::unordered_map<std::string, int> uniformCache_;
    std::string vertexPath_;
    std::string fragmentPath_;
    std::string tessControlPath_;
    std::string tessEvaluationPath_;
};
