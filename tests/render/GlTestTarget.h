/*
 * Gives GL tests a framebuffer to draw into and read back from, so results can be checked without
 * showing anything. The constructor leaves the framebuffer bound, both colour outputs enabled and
 * the viewport set; a test then checks that the target is complete, clears it, draws, and reads
 * single pixels back. The GL objects belong to the context current at construction, and that
 * context must still be current when the destructor deletes them.
 */
#pragma once
// An off-screen target for GL tests: colour (RGBA8) at output 0, half-float data at output 1, depth.
#include "render/gl.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>

class GlTestTarget {
public:
    GlTestTarget(int width, int height) : width_(width), height_(height) {
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenTextures(2, color_.data());
        glBindTexture(GL_TEXTURE_2D, color_[0]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_[0], 0);
        glBindTexture(GL_TEXTURE_2D, color_[1]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, color_[1], 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        // A new framebuffer draws to attachment 0 alone; without this call a shader's second
        // output would be dropped and data() would not see it.
        glDrawBuffers(2, buffers);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, width, height);
    }
    ~GlTestTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(2, color_.data());
        glDeleteRenderbuffers(1, &depth_);
    }
    bool complete() const { return complete_; }

    // Fills both colour outputs with the same value, as both are enabled draw buffers, and leaves
    // the target bound for the next draw.
    void clear(const glm::vec4& color) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // RGBA bytes of output 0 at (x, y), y counted from the bottom.
    std::array<int, 4> pixel(int x, int y) const {
        std::uint8_t p[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    // Output 1 at (x, y) as floats.
    glm::vec4 data(int x, int y) const {
        glm::vec4 v(0.0f);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glReadBuffer(GL_COLOR_ATTACHMENT1);
        // Float reads are not clamped, so values below 0 or above 1 survive, but only at
        // half-float precision: compare with a tolerance.
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &v[0]);
        return v;
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    GLuint fbo_ = 0, depth_ = 0;
    std::array<GLuint, 2> color_{};
    bool complete_ = false;
};
