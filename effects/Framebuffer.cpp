/*
 * Builds and frees an off-screen GL target: two colour textures, one depth attachment and the
 * framebuffer that joins them. create() makes and attaches the objects, then asks the driver
 * whether the set is complete; bind() and unbind() switch drawing between it and the window. The
 * created flag ties create() to release(): release() does nothing until it is set, so create()
 * raises it on failure as well as on success.
 */
#include "effects/Framebuffer.h"

#include "core/Console.h"
#include "render/gl.h"

#include <string>

Framebuffer::~Framebuffer() { release(); }

bool Framebuffer::create(int newWidth, int newHeight, bool withDepthTexture) {
    if (created) release();
    width = newWidth;
    height = newHeight;
    useDepthTexture = withDepthTexture;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    // Output 0 is the scene's colour, output 1 the normal and outline mark.
    colorTextures.resize(2, 0);
    for (unsigned int i = 0; i < 2; ++i) {
        glGenTextures(1, &colorTextures[i]);
        glBindTexture(GL_TEXTURE_2D, colorTextures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, colorTextures[i], 0);
    }
    // A new framebuffer object draws to attachment 0 only, so without this call output 1 would be
    // dropped. The setting is stored in the framebuffer object, which is why bind() need not
    // repeat it.
    const GLenum drawBuffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, drawBuffers);

    // A depth texture can be sampled afterwards, a renderbuffer cannot. The kind not made keeps
    // the name 0, which release() tests.
    if (useDepthTexture) {
        glGenTextures(1, &depthTexture);
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    } else {
        glGenRenderbuffers(1, &depthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    // The check looks at the framebuffer bound at this moment, so it must come before the window's
    // is bound.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Either way the window's framebuffer is bound again afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logErr("Framebuffer not complete: " + std::to_string(status));
        // The half-made objects are ours: delete them rather than leak them.
        created = true;
        // Would return at once without the flag set just above; it also puts the flag back to
        // false.
        release();
        return false;
    }
    created = true;
    return true;
}

void Framebuffer::bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void Framebuffer::unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void Framebuffer::release() {
    // Keeps a second call, or the destructor of a target never created, free of GL calls.
    if (!created) return;
    for (unsigned int& texture : colorTextures) {
        if (texture != 0) glDeleteTextures(1, &texture);
    }
    colorTextures.clear();
    if (depthTexture != 0) glDeleteTextures(1, &depthTexture);
    if (depthRenderbuffer != 0) glDeleteRenderbuffers(1, &depthRenderbuffer);
    // Zeroed so that a later create() with the other depth kind leaves no stale name for the next
    // release() to delete.
    depthTexture = 0;
    depthRenderbuffer = 0;
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = 0;
    created = false;
}
