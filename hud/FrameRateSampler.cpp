#include "hud/FrameRateSampler.h"

namespace {
// Seconds between two samples of the shown frame rate.
constexpr float samplePeriod = 0.1f;
}  // namespace

void FrameRateSampler::update(float dt) {
    fpsAccumulator_ += dt;
    if (fpsAccumulator_ >= samplePeriod) {
        displayedFps_ = dt > 0.0f ? static_cast<std::int32_t>(1.0f / dt) : 0;
        fpsAccumulator_ = 0.0f;
    }
}
