#pragma once
// A stand-in for the scene program in effect tests: flat-coloured quads that write the colour to
// output 0 and the outline mark to output 1, as the real scene program does.
#include "render/Shader.h"
#include "render/gl.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class FlatScene {
public:
    FlatScene()
        : program(Shader::FromText{},
                  "#version 410 core\n"
                  "layout(location = 0) in vec3 position;\n"
                  "uniform mat4 viewProjMatrix;\n"
                  "void main() { gl_Position = viewProjMatrix * vec4(position, 1.0); }\n",
                  "#version 410 core\n"
                  "uniform vec3 color;\n"
                  "uniform bool isOutlineObject;\n"
                  "layout(location = 0) out vec4 fragColor;\n"
                  "layout(location = 1) out vec4 fragNormal;\n"
                  "void main() {\n"
                  "    fragColor = vec4(color, 1.0);\n"
                  "    fragNormal = vec4(0.0, 0.0, 1.0, isOutlineObject ? 1.0 : 0.0);\n"
                  "}\n") {
        // A unit square in the x-y plane, two counter-clockwise triangles facing +z.
        const float square[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0,
                                -0.5f, -0.5f, 0, 0.5f, 0.5f,  0, -0.5f, 0.5f, 0};
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(square), square, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(0);
        glBindVertexArray(0);
    }
    ~FlatScene() {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
    FlatScene(const FlatScene&) = delete;
    FlatScene& operator=(const FlatScene&) = delete;

    // The square transformed by `placement` (model x view x projection in one).
    void draw(const glm::mat4& placement, const glm::vec3& color, bool marked = false) {
        program.useProgram();
        program.setMat4("viewProjMatrix", placement);
        program.setVec3("color", color);
        program.setInt("isOutlineObject", marked ? 1 : 0);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
    }

private:
    Shader program;
    GLuint vao = 0, vbo = 0;
};
