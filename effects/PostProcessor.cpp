/*
 * Takes a frame from beginScene, which binds and clears the buffers the scene is drawn into, to
 * compositeToScreen, which resolves the samples, maps where marks are near and draws the result
 * into framebuffer 0. Colour attachment 0 carries the scene and attachment 1 the mark the outline
 * is found from. The steps share width and height, so a change of size goes through createTargets,
 * which remakes the buffers that depend on it. Optional buffers that could not be made keep the
 * name 0, and later steps test for that. A successful init has to come before the first frame.
 */
#include "effects/PostProcessor.h"

#include "core/AssetPaths.h"
#include "core/Console.h"
#include "effects/OutlineWidth.h"
#include "effects/ScreenQuad.h"
#include "render/Shader.h"
#include "render/gl.h"

#include <glm/vec2.hpp>

#include <cmath>

// The GL names are deleted here, so the context that made them must still be current.
PostProcessor::~PostProcessor() {
    target.release();
    releaseMultisampled();
    if (composedFramebuffer != 0) glDeleteFramebuffers(1, &composedFramebuffer);
    if (composedColor != 0) glDeleteRenderbuffers(1, &composedColor);
    if (quadVertexArray != 0) glDeleteVertexArrays(1, &quadVertexArray);
    if (quadVertexBuffer != 0) glDeleteBuffers(1, &quadVertexBuffer);
    shader.reset();
}

// The size and sample count are stored first because createTargets reads them, and a refused
// target returns before the program and quad are made.
bool PostProcessor::init(int newWidth, int newHeight, int samples) {
    width = newWidth;
    height = newHeight;
    samples_ = samples;
    if (!createTargets()) return false;
    shader = std::make_shared<Shader>(assetRoot + "shaders/postprocess.vert", assetRoot + "shaders/postprocess.frag");

    const auto& vertices = screenQuadVertices();
    glGenVertexArrays(1, &quadVertexArray);
    glGenBuffers(1, &quadVertexBuffer);
    glBindVertexArray(quadVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * vertices.size(), vertices.data(), GL_STATIC_DRAW);
    // Five floats make 20 bytes a vertex: position at byte 0, texture coordinates at byte 12.
    const GLsizei stride = 5 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    // Texture coordinates at location 2, as for the scene's geometry.
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    return true;
}

bool PostProcessor::resize(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height) return true;
    width = newWidth;
    height = newHeight;
    return createTargets();
}

// Only a failure of the target itself returns false. The multisampled copy, the map and the
// composed buffer can each be refused and the frame still gets drawn. Framebuffer 0 is bound on
// success.
bool PostProcessor::createTargets() {
    if (!target.create(width, height, true)) {
        logErr("Failed to initialize framebuffer object");
        return false;
    }
    releaseMultisampled();
    if (samples_ > 0) createMultisampled(samples_);
    // Without the map the composite searches round every pixel: slower, the same picture.
    tiles.init(width, height);

    // The old pair is deleted first, since the names are about to be overwritten.
    if (composedFramebuffer != 0) glDeleteFramebuffers(1, &composedFramebuffer);
    if (composedColor != 0) glDeleteRenderbuffers(1, &composedColor);
    glGenRenderbuffers(1, &composedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, composedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &composedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, composedFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, composedColor);
    // Without it the composite simply runs at the window's size.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &composedFramebuffer);
        glDeleteRenderbuffers(1, &composedColor);
        // Zero is what compositeToScreen tests, and it keeps the destructor from deleting these
        // names again.
        composedFramebuffer = composedColor = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool PostProcessor::createMultisampled(int samples) {
    releaseMultisampled();
    // Colour and mark as in the target, so the resolve copies them as they are.
    const GLenum formats[3] = {GL_RGBA16F, GL_RGBA16F, GL_DEPTH_COMPONENT24};
    const GLenum attachments[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_DEPTH_ATTACHMENT};
    glGenFramebuffers(1, &multisampledFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampledFramebuffer);
    glGenRenderbuffers(3, multisampledBuffers);
    // A framebuffer is complete only when its attachments agree on the sample count, so depth is
    // multisampled too.
    for (int i = 0; i < 3; ++i) {
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledBuffers[i]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, formats[i], width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, multisampledBuffers[i]);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // The first two attachments double as the draw-buffer list: shader output 0 goes to the
    // colour, output 1 to the mark.
    glDrawBuffers(2, attachments);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The release puts the name back to 0, which sends beginScene and resolveSamples down the
    // single-sampled path.
    if (!complete) releaseMultisampled();
    return complete;
}

// The three renderbuffers are generated together, so the first name stands for all of them.
// Zeroing the names makes a repeated call do nothing.
void PostProcessor::releaseMultisampled() {
    if (multisampledFramebuffer != 0) glDeleteFramebuffers(1, &multisampledFramebuffer);
    if (multisampledBuffers[0] != 0) glDeleteRenderbuffers(3, multisampledBuffers);
    multisampledFramebuffer = 0;
    multisampledBuffers[0] = multisampledBuffers[1] = multisampledBuffers[2] = 0;
}

void PostProcessor::resolveSamples() {
    if (multisampledFramebuffer == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampledFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    // A blit reads one attachment but writes to every enabled draw buffer, so each is copied
    // alone; with both enabled, the colour would land in the mark as well.
    for (GLenum attachment : {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1}) {
        glReadBuffer(attachment);
        glDrawBuffer(attachment);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // The draw-buffer choice is stored in the framebuffer and outlasts this call, so the target
    // gets both outputs back. The read buffer reset below belongs to the multisampled framebuffer.
    glDrawBuffers(2, both);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

void PostProcessor::beginScene() {
    if (multisampledFramebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, multisampledFramebuffer);
        glViewport(0, 0, width, height);
    } else {
        target.bind();
    }
    // The mark in output 1 must replace what lies behind it, never blend: a nearer unmarked
    // surface writes alpha 0 and has to clear the mark. Loading a 4-channel texture switches
    // blending on for every output again, so this is set each frame.
    glDisablei(GL_BLEND, 1);
    // This fills both colour attachments, so the mark's own clear has to follow it. Clears obey
    // the scissor test, which compositeToScreen therefore turns off after use.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear colour's alpha of 1 would mark every pixel the scene leaves uncovered.
    const GLfloat unmarked[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 1, unmarked);
}

namespace {
// Copies the read framebuffer's colour from `from` into the draw framebuffer's `to`, filtering
// only when the sizes differ.
void blitColour(GLuint source, GLuint destination, const PixelRect& from, const PixelRect& to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    const bool sameSize = from.width == to.width && from.height == to.height;
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                      to.y + to.height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    // Binds reading and drawing to the destination again, so what the caller draws next lands
    // there.
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

// `region` (target pixels) where the target's `size` is drawn over `drawn`.
PixelRect regionIn(const PixelRect& region, const PixelRect& size, const PixelRect& drawn) {
    // The origin is cut to whole pixels and the size rounded up: at 1.5 times, x 11 and width 5
    // become 16 (from 16.5) and 8 (from 7.5). At equal sizes only the offset of drawn is added.
    const float sx = static_cast<float>(drawn.width) / static_cast<float>(size.width);
    const float sy = static_cast<float>(drawn.height) / static_cast<float>(size.height);
    return {drawn.x + static_cast<int>(static_cast<float>(region.x) * sx),
            drawn.y + static_cast<int>(static_cast<float>(region.y) * sy),
            static_cast<int>(std::ceil(static_cast<float>(region.width) * sx)),
            static_cast<int>(std::ceil(static_cast<float>(region.height) * sy))};
}
}  // namespace

void PostProcessor::compositeToScreen(const std::optional<PixelRect>& region) {
    GLint viewport[4] = {0, 0, width, height};
    // The window's rectangle is read before the steps below change the viewport. beginScene may
    // have left it at the target's size, so the caller sets the window's own before this call.
    glGetIntegerv(GL_VIEWPORT, viewport);
    const PixelRect window{viewport[0], viewport[1], viewport[2], viewport[3]};
    const PixelRect targetSize{0, 0, width, height};
    // With an 800 x 600 target on a 1600 x 1200 window, the composite shades at most 480,000
    // pixels instead of 1,920,000, and one blit enlarges the result.
    const bool scaled = composedFramebuffer != 0 && (window.width != width || window.height != height);
    // Where the composite writes: the colour-only target at the target's size, or the window.
    const GLuint destination = scaled ? composedFramebuffer : 0;
    const PixelRect drawn = scaled ? targetSize : window;
    // The map and the composite both sample the target's textures, so the samples must be resolved
    // before either runs.
    resolveSamples();
    if (!target.colorTextures.empty()) {
        // The same reach goes to the shader in drawComposite. A map built for a shorter one would
        // say 0 where the outline still has to be drawn.
        const int reach = outlineSearchReach(outlineWidthPixels(width, height));
        tiles.build(target.colorTextures.back(), quadVertexArray, reach, region);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(drawn.x, drawn.y, drawn.width, drawn.height);
    // The composed framebuffer has no depth, so in the scaled case the window's depth is cleared
    // at the end instead.
    glClear(GL_COLOR_BUFFER_BIT | (scaled ? 0 : GL_DEPTH_BUFFER_BIT));
    if (!region) {
        drawComposite();
    } else {
        // Outside the region the composite would return the scene's colour as it samples it,
        // which is what the blit copies. At the target's own size the blit leaves the region out,
        // which the composite fills.
        const PixelRect scissor = regionIn(*region, targetSize, drawn);
        if (drawn.width == width && drawn.height == height) {
            for (const PixelRect& part : rectsAround(drawn, scissor)) {
                // The parts lie in the destination's coordinates while the target starts at 0, 0:
                // with a window at x = 100, the part at x = 100 reads from column 0.
                const PixelRect source{part.x - drawn.x, part.y - drawn.y, part.width, part.height};
                blitColour(target.framebuffer, destination, source, part);
            }
        } else {
            // At differing sizes the whole picture is stretched in one blit and the composite then
            // draws over the region.
            blitColour(target.framebuffer, destination, targetSize, drawn);
        }
        if (!region->empty()) {
            glEnable(GL_SCISSOR_TEST);
            // The quad still spans the whole viewport, so its texture coordinates are those of a
            // full draw; the scissor only limits which pixels are written.
            glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
            drawComposite();
            glDisable(GL_SCISSOR_TEST);
        }
    }
    if (scaled) {
        // This leaves framebuffer 0 bound, so the depth clear below reaches the window.
        blitColour(composedFramebuffer, 0, targetSize, window);
        glViewport(window.x, window.y, window.width, window.height);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void PostProcessor::drawComposite() {
    shader->useProgram();

    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, tiles.nearTexture());
    shader->setInt("nearMarks", 3);
    // A map that was refused has texture 0; this flag tells the shader not to rely on it.
    shader->setInt("nearMarksKnown", tiles.nearTexture() != 0 ? 1 : 0);
    shader->setInt("tileSize", OutlineTiles::kTileSize);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, !target.colorTextures.empty() ? target.colorTextures[0] : 0);
    shader->setInt("colorTexture", 0);
    glActiveTexture(GL_TEXTURE1);
    // Despite the uniform's name, this is the attachment that holds the mark in its alpha.
    glBindTexture(GL_TEXTURE_2D, target.colorTextures.size() > 1 ? target.colorTextures[1] : 0);
    shader->setInt("normalTexture", 1);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, target.depthTexture);
    shader->setInt("depthTexture", 2);

    // This stays the target's size even when the composite draws straight to a window of another
    // size, so the outline's width is counted in target pixels.
    shader->setVec2("viewportSize", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    shader->setVec3("outlineColor", outlineColor);
    const float outlineWidth = outlineWidthPixels(width, height);
    shader->setFloat("outlineWidth", outlineWidth);
    shader->setInt("searchReach", outlineSearchReach(outlineWidth));

    glBindVertexArray(quadVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}
