#pragma once
// Where the 3D scene is drawn when it is not drawn straight into the window: an off-screen
// colour and depth target at a fraction of the window's size, optionally multisampled, copied
// up to fill the window once the scene is done (the HUD then draws over it at full size).
// At full size without multisampling there is nothing to gain, and the scene draws into the window.

struct Extent {
    int width = 0;
    int height = 0;
};

// The window's size times `scale`, rounded, at least one pixel each way.
Extent scaledExtent(int windowWidth, int windowHeight, float scale);

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Builds the target for a window of the given size; false (and nothing built, the scene then
    // draws into the window) when the driver refuses the framebuffer. Needs a GL context.
    bool init(int windowWidth, int windowHeight, float renderScale, int samples);
    // Remakes the target at another scale of the same window and sample count; nothing happens
    // when the scene's size stays the same. False when the driver refuses it (the scene then
    // draws into the window, as after a refused init).
    bool rescale(float renderScale);
    // True when the scene goes through the target.
    bool active() const { return framebuffer_ != 0; }
    // The size the scene is drawn at: the target's, or the window's when inactive.
    Extent sceneExtent() const { return active() ? scene_ : window_; }
    // Samples per pixel of the scene as drawn: 0 when single-sampled or inactive.
    int samples() const { return active() ? samples_ : 0; }

    // Binds the target for drawing and sets the viewport to its size (the window when inactive).
    void begin() const;
    // Copies the scene onto the window (resolving the samples, scaling up) and leaves the window
    // bound with its own viewport.
    void present() const;
    // Deletes the target's GL objects (the scene then draws into the window); needs the context.
    void release();

private:

    Extent window_;
    Extent scene_;
    int samples_ = 0;
    unsigned int framebuffer_ = 0;
    unsigned int colorBuffer_ = 0;
    unsigned int depthBuffer_ = 0;
    // Single-sampled copy of a multisampled scene, needed before it can be scaled.
    unsigned int resolveFramebuffer_ = 0;
    unsigned int resolveColorBuffer_ = 0;
};
