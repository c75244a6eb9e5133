#include "effects/Skybox.h"

#include "core/AssetPaths.h"
#include "effects/SkyGeometry.h"
#include "render/CubeMapTexture.h"
#include "render/Shader.h"
#include "render/gl.h"

Skybox::Skybox() {
    // Cube-map face order: +x, -x, +y, -y, +z, -z.
    cubeMap = std::make_shared<CubeMapTexture>(std::array<std::string, 6>{
        resourcePath("skybox/night_right.png"), resourcePath("skybox/night_left.png"),
        resourcePath("skybox/night_top.png"), resourcePath("skybox/night_bottom.png"),
        resourcePath("skybox/night_front.png"), resourcePath("skybox/night_back.png")});
    shader = std::make_shared<Shader>(assetRoot + "shaders/skybox.vert", assetRoot + "shaders/skybox.frag");
}

Skybox::~Skybox() {
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    shader.reset();
    cubeMap.reset();
}

bool Skybox::init() {
    // Faces that cannot make a cube map were named when it was loaded; without it there is no sky.
    if (!cubeMap->isLoaded()) return false;
    const auto& vertices = skyCubeVertices();
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * vertices.size(), vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);
    return true;
}

void Skybox::draw(const glm::mat4& viewProj, bool fogEnabled, const glm::vec3& fogColor, float fogIntensity) {
    // The cube sits at depth 1.0; LEQUAL lets it pass against a depth buffer cleared to 1.0.
    GLint previousDepthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &previousDepthFunc);
    glDepthFunc(GL_LEQUAL);

    shader->useProgram();
    shader->setMat4("viewProjMatrix", viewProj);
    shader->setInt("skybox", 0);
    shader->setVec3("moonPosition", moonPosition);
    shader->setFloat("moonBrightness", moonBrightness);
    shader->setInt("fogEnabled", fogEnabled ? 1 : 0);
    shader->setVec3("fogColor", fogColor);
    shader->setFloat("fogIntensity", fogIntensity);

    cubeMap->bind(0);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glBindVertexArray(0);

    glDepthFunc(static_cast<GLenum>(previousDepthFunc));
}
