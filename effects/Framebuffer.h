#pragma once
// An off-screen render target: two half-float colour textures (attachments 0 and 1, both draw
// buffers) and a depth texture or renderbuffer, all of one size.
#include <vector>

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Makes (or remakes) the target at width x height pixels. Prints
    // "Framebuffer not complete: <status>" on standard error and returns false when the driver refuses it.
    bool create(int width, int height, bool useDepthTexture);
    // Binds the target and sets the viewport to its size.
    void bind();
    // Binds the window's framebuffer again; the viewport is left as it is.
    static void unbind();
    // Deletes the GL objects of a created target.
    void release();

    unsigned int framebuffer = 0;
    std::vector<unsigned int> colorTextures;
    unsigned int depthTexture = 0;
    unsigned int depthRenderbuffer = 0;
    int width = 0;
    int height = 0;
    bool created = false;
    bool useDepthTexture = false;
};
