#include "effects/PostProcessor.h"

#include "core/AssetPaths.h"
#include "core/Console.h"
#include "effects/ScreenQuad.h"
#include "render/Shader.h"
#include "render/gl.h"

#include <glm/vec2.hpp>

PostProcessor::~PostProcessor() {
    target.release();
    if (quadVertexArray != 0) glDeleteVertexArrays(1, &quadVertexArray);
    if (quadVertexBuffer != 0) glDeleteBuffers(1, &quadVertexBuffer);
    shader.reset();
}

bool PostProcessor::init(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    if (!target.create(width, height, true)) {
        logErr("Failed to initialize framebuffer object");
        return false;
    }
    shader = std::make_shared<Shader>(assetRoot + "shaders/postprocess.vert", assetRoot + "shaders/postprocess.frag");

    const auto& vertices = screenQuadVertices();
    glGenVertexArrays(1, &quadVertexArray);
    glGenBuffers(1, &quadVertexBuffer);
    glBindVertexArray(quadVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * vertices.size(), vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 5 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    // Texture coordinates at location 2, as for the scene's geometry.
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    return true;
}

void PostProcessor::beginScene() {
    target.bind();
    // The mark in output 1 must replace what lies behind it, never blend: a nearer unmarked
    // surface writes alpha 0 and has to clear the mark. Loading a 4-channel texture switches
    // blending on for every output again, so this is set each frame.
    glDisablei(GL_BLEND, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear colour's alpha of 1 would mark every pixel the scene leaves uncovered.
    const GLfloat unmarked[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 1, unmarked);
}

void PostProcessor::compositeToScreen() {
    Framebuffer::unbind();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    shader->useProgram();

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, !target.colorTextures.empty() ? target.colorTextures[0] : 0);
    shader->setInt("colorTexture", 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target.colorTextures.size() > 1 ? target.colorTextures[1] : 0);
    shader->setInt("normalTexture", 1);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, target.depthTexture);
    shader->setInt("depthTexture", 2);

    shader->setVec2("viewportSize", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    shader->setVec3("outlineColor", outlineColor);

    glBindVertexArray(quadVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}
