#pragma once
// The outline pass: the 3D frame is drawn into an off-screen target, then one full-screen
// composite puts it on the window and paints an outline round the marked object's silhouette.
// When the target is smaller than the window (a scaled scene), the composite runs at the
// target's size and the result is scaled up, so its cost follows the scene's resolution.
// With samples, the scene is drawn multisampled, as without an outline, and resolved into the
// target before the composite: an outlined frame keeps its smooth edges.
#include "effects/Framebuffer.h"
#include "effects/OutlineRegion.h"
#include "effects/OutlineTiles.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>

class Shader;

class PostProcessor {
public:
    PostProcessor() = default;
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // Makes the target at width x height pixels (with a depth texture), the composite program and
    // the quad. Prints "Failed to initialize framebuffer object" and returns false when the
    // target cannot be made. With samples > 0 the scene is drawn into a multisampled copy of the
    // target; a driver that refuses it leaves the scene drawn single-sampled.
    bool init(int width, int height, int samples = 0);
    // Remakes the targets at another size (the scene's, when its scale changes), keeping the
    // samples; nothing happens at the same size. Prints "Failed to initialize framebuffer object"
    // and returns false when the target cannot be made: the pass is then unusable.
    bool resize(int width, int height);
    // Binds and clears the target (its multisampled copy when there is one) and sets the viewport
    // to its size; the scene is drawn into it next.
    void beginScene();
    // Draws the target to the window (framebuffer 0) with the outline, over the current viewport,
    // and leaves the window bound with that viewport. Given a region (in target pixels) that holds
    // every outlined pixel, the rest is copied by a blit and the composite runs only there.
    void compositeToScreen(const std::optional<PixelRect>& region = std::nullopt);

    Framebuffer target;
    // The multisampled colour, mark and depth the scene is drawn into when it has samples (0 without).
    unsigned int multisampledFramebuffer = 0;
    unsigned int multisampledBuffers[3] = {0, 0, 0};
    // Where marks are near, built from the target before each composite.
    OutlineTiles tiles;
    // Colour-only target of the composite when it runs at the target's size (0 until init).
    unsigned int composedFramebuffer = 0;
    unsigned int composedColor = 0;
    std::shared_ptr<Shader> shader;
    unsigned int quadVertexArray = 0;
    unsigned int quadVertexBuffer = 0;
    // The target's size, sent as "viewportSize".
    int width = 0;
    int height = 0;
    glm::vec3 outlineColor{1.0f, 1.0f, 0.0f};

private:
    // Makes (or remakes) the target, its multisampled copy, the map of marks and the composite's
    // target at width x height.
    bool createTargets();
    // Makes the multisampled copy of the target; false (and nothing kept) when the driver refuses it.
    bool createMultisampled(int samples);
    void releaseMultisampled();
    // Averages the multisampled colour and mark into the target's textures.
    void resolveSamples();
    // The composite program over the quad, into whatever is bound. Leaves texture unit 2 active.
    void drawComposite();

    // The samples asked for at init (the copy may still have been refused).
    int samples_ = 0;
};
