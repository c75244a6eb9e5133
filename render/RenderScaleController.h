#pragma once
// Dynamic resolution: picks the scene's render scale from how long recent frames took, so the
// game holds a frame rate on a slow renderer and draws at full size where it can. Plain logic,
// no GL: the caller resizes the scene's targets when `addFrame` reports a new scale.
#include <cstddef>
#include <vector>

// Lowest scale the controller goes to: below it the picture turns to mush before it gets much faster.
constexpr float kDynamicScaleFloor = 0.35f;
// Scales move on this grid, so the targets are remade only on a real change.
constexpr float kDynamicScaleStep = 0.05f;

class RenderScaleController {
public:
    // Frames per second to hold (above 0), the scale to start from (put on the grid, within the
    // floor and 1).
    RenderScaleController(float targetFps, float startScale);

    // One frame's real time in seconds, drawn at the current scale. Returns true when the scale
    // changed: the next frame is to be drawn at `scale()`. Times that are not finite or not above
    // zero are ignored.
    bool addFrame(double seconds);
    float scale() const { return scale_; }
    float targetFps() const { return targetFps_; }

    // Frames a decision looks at: their median stands for the current scale's frame time. After a
    // change the count starts again, so frames drawn at another scale never decide.
    static constexpr std::size_t kWindow = 15;
    // The band round the frame budget in which the scale holds: it drops only above `kSlow` times
    // the budget, and rises only when the frame at the next scale up is expected below `kFast` times it.
    static constexpr double kSlow = 1.1;
    static constexpr double kFast = 0.85;

private:
    float targetFps_;
    float scale_;
    std::vector<double> recent_;
};
