/*
 * Manages the off-screen buffers behind the 3D scene and the copies that bring it to the window. A
 * frame calls begin, draws the scene, then calls present, after which drawing goes to the window.
 * A zero framebuffer name marks the inactive state, in which the same calls work directly on the
 * window. Both init and rescale rebuild through release, so sizes and sample count are kept apart
 * from the GL objects.
 */
#include "render/SceneTarget.h"

#include "core/Console.h"
#include "render/gl.h"

#include <algorithm>
#include <cmath>

Extent scaledExtent(int windowWidth, int windowHeight, float scale) {
    const auto scaled = [scale](int size) {
        // 1366 x 768 at 0.35 gives 478 x 269. The minimum of 1 matters because a zero-sized
        // attachment makes a framebuffer incomplete.
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(size) * scale)));
    };
    return {scaled(windowWidth), scaled(windowHeight)};
}

namespace {
GLuint renderbuffer(GLenum format, int samples, Extent size) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width, size.height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.width, size.height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return buffer;
}

// Checks whichever framebuffer is bound, so the caller binds the one it means first.
bool framebufferComplete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
}  // namespace

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::release() {
    const GLuint framebuffers[] = {framebuffer_, resolveFramebuffer_};
    const GLuint renderbuffers[] = {colorBuffer_, depthBuffer_, resolveColorBuffer_};
    // GL ignores zero names when deleting, so the arrays can go in whole. The tests keep a target
    // that built nothing from making GL calls, for instance when it is destroyed without a
    // context.
    if (framebuffer_ != 0 || resolveFramebuffer_ != 0) glDeleteFramebuffers(2, framebuffers);
    if (colorBuffer_ != 0 || depthBuffer_ != 0 || resolveColorBuffer_ != 0) glDeleteRenderbuffers(3, renderbuffers);
    framebuffer_ = colorBuffer_ = depthBuffer_ = resolveFramebuffer_ = resolveColorBuffer_ = 0;
}

bool SceneTarget::init(int windowWidth, int windowHeight, float renderScale, int samples) {
    release();
    window_ = {windowWidth, windowHeight};
    scene_ = scaledExtent(windowWidth, windowHeight, renderScale);
    // Sizes and samples are stored before the early return because begin, present and rescale need
    // them even when nothing is built.
    samples_ = samples;
    const bool scaled = scene_.width != window_.width || scene_.height != window_.height;
    if (!scaled && samples <= 0) return true;

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    colorBuffer_ = renderbuffer(GL_RGBA8, samples, scene_);
    depthBuffer_ = renderbuffer(GL_DEPTH_COMPONENT24, samples, scene_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    bool complete = framebufferComplete();
    // A multisampled scene is resolved at its own size before it can be scaled to the window.
    if (complete && samples > 0 && scaled) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        // No depth buffer here: only colour is copied out of the scene.
        resolveColorBuffer_ = renderbuffer(GL_RGBA8, 0, scene_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColorBuffer_);
        complete = framebufferComplete();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Clears the names but keeps the window size, so begin and present fall back to the
        // window.
        release();
        logErr("Scene target refused by the driver: the scene is drawn into the window");
        return false;
    }
    return true;
}

bool SceneTarget::rescale(float renderScale) {
    const Extent scene = scaledExtent(window_.width, window_.height, renderScale);
    // Compares pixels, not scales: in an 800 x 600 window 0.5 and 0.5004 both give 400 x 300, and
    // nothing is rebuilt.
    if (scene.width == scene_.width && scene.height == scene_.height) return true;
    return init(window_.width, window_.height, renderScale, samples_);
}

void SceneTarget::begin() const {
    const Extent size = sceneExtent();
    // When inactive the name is 0, which is the window's own framebuffer, so no branch is needed.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.width, size.height);
}

void SceneTarget::present() const {
    if (active()) {
        GLuint source = framebuffer_;
        if (resolveFramebuffer_ != 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
            // GL rejects a multisampled blit between rectangles of different size, so this first
            // copy keeps the scene's size.
            glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, scene_.width, scene_.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolveFramebuffer_;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Multisampled sources resolve at equal size; a scaled single-sampled one is filtered up.
        const bool sameSize = scene_.width == window_.width && scene_.height == window_.height;
        // A full-size multisampled scene is resolved by this one blit; a scaled one arrives here
        // single-sampled and may be filtered.
        glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, window_.width, window_.height,
                          GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    }
    // Done even when inactive; it sets both the read and draw bindings back to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.width, window_.height);
}
