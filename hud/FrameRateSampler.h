#pragma once
// The frame rate the debug panel shows: re-sampled from a single frame every tenth of a second,
// so the number stays readable.
#include <cstdint>

class FrameRateSampler {
public:
    // Adds the frame's time (seconds); once a tenth of a second has gathered, takes 1/dt of this
    // frame, truncated, as the shown rate.
    void update(float dt);
    std::int32_t displayedFps() const { return displayedFps_; }

private:
    float fpsAccumulator_ = 0.0f;
    std::int32_t displayedFps_ = 0;
};
