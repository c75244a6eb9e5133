#pragma once
// The outline pass: the 3D frame is drawn into an off-screen target, then one full-screen
// composite puts it on the window and paints an outline round the marked object's silhouette.
#include "effects/Framebuffer.h"

#include <glm/vec3.hpp>

#include <memory>

class Shader;

class PostProcessor {
public:
    PostProcessor() = default;
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    // Makes the target at width x height pixels (with a depth texture), the composite program and
    // the quad. Prints "Failed to initialize framebuffer object" and returns false when the
    // target cannot be made.
    bool init(int width, int height);
    // Binds and clears the target; the scene is drawn into it next.
    void beginScene();
    // Draws the target to the window (framebuffer 0) with the outline. Leaves texture unit 2 active.
    void compositeToScreen();

    Framebuffer target;
    std::shared_ptr<Shader> shader;
    unsigned int quadVertexArray = 0;
    unsigned int quadVertexBuffer = 0;
    // The target's size, sent as "viewportSize".
    int width = 0;
    int height = 0;
    glm::vec3 outlineColor{1.0f, 1.0f, 0.0f};
};
