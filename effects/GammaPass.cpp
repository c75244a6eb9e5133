/*
 * Redraws the window's picture through a power curve on the GPU. apply() copies the window into a
 * texture, because a shader cannot sample the window it draws to, and then covers the window with
 * one triangle that reads the copy. The program, vertex array and texture are made on demand and
 * kept between calls; release() drops them, and the next apply() that has work builds them again.
 */
#include "effects/GammaPass.h"

#include "render/Shader.h"

#include <cmath>

namespace {
// A triangle that covers the window, made from the vertex number alone (no buffer).
const char* const kVertexText = R"(#version 410 core
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kFragmentText = R"(#version 410 core
in vec2 uv;
out vec4 fragColor;
uniform sampler2D picture;
uniform float exponent;
void main() {
    vec3 c = texture(picture, uv).rgb;
    fragColor = vec4(pow(c, vec3(exponent)), 1.0);
}
)";
}  // namespace

// At brightness 2 the exponent is 0.5, so 0.25 becomes 0.5, while 0 and 1 stay put.
float brightnessCurve(float c, float brightness) { return std::pow(c, 1.0f / brightness); }

// Defined here, where Shader is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
GammaPass::GammaPass() = default;
GammaPass::~GammaPass() { release(); }

void GammaPass::release() {
    if (texture_) glDeleteTextures(1, &texture_);
    // Goes together with the shader: apply() tests only shader_ before making both.
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    texture_ = vertexArray_ = 0;
    width_ = height_ = 0;
    shader_.reset();
}

void GammaPass::apply(int width, int height, float brightness) {
    // The negated comparison also turns away NaN, and no brightness of zero or less reaches the
    // division below.
    if (brightness == 1.0f || !(brightness > 0.0f) || width < 1 || height < 1) return;
    if (!shader_) {
        shader_ = std::make_unique<Shader>(Shader::FromText{}, kVertexText, kFragmentText);
        glGenVertexArrays(1, &vertexArray_);
    }
    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    // Storage is made anew only when the size changes; otherwise the copy overwrites the same
    // texels.
    if (!texture_ || width != width_ || height != height_) {
        if (!texture_) glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);

    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    // The query may write two values, so there is room for both; the first is restored for both
    // faces.
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, width, height);

    shader_->useProgram();
    shader_->setInt("picture", 0);
    shader_->setFloat("exponent", 1.0f / brightness);
    glBindVertexArray(vertexArray_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so the part inside the window is
    // the whole window. The core profile wants a vertex array bound even though no attribute is
    // read.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);

    if (blend) glEnable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
    // The program, the viewport, the window's framebuffer binding and unit 0's texture are not put
    // back; later drawing must set its own.
    glActiveTexture(static_cast<GLenum>(activeUnit));
}
