#include "render/RenderScaleController.h"

#include <algorithm>
#include <cmath>

namespace {
// Scale steps on the grid, as whole numbers, so no rounding drift builds up.
int stepsOf(double scale) { return static_cast<int>(std::lround(scale / kDynamicScaleStep)); }
const int kFloorSteps = stepsOf(kDynamicScaleFloor);
const int kTopSteps = stepsOf(1.0);

// The grid's scale nearest `scale` within the floor and 1.
float onGrid(double scale) {
    const int steps = std::isfinite(scale) ? std::clamp(stepsOf(scale), kFloorSteps, kTopSteps) : kTopSteps;
    return steps == kTopSteps ? 1.0f : static_cast<float>(steps * static_cast<double>(kDynamicScaleStep));
}
}  // namespace

RenderScaleController::RenderScaleController(float targetFps, float startScale)
    : targetFps_(targetFps > 0.0f && std::isfinite(targetFps) ? targetFps : 60.0f), scale_(onGrid(startScale)) {
    recent_.reserve(kWindow);
}

bool RenderScaleController::addFrame(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return false;
    recent_.push_back(seconds);
    if (recent_.size() < kWindow) return false;

    std::vector<double> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    recent_.clear();

    // A frame's cost is taken to follow the pixel count, the square of the scale. The part that
    // does not (the game's own work, the HUD) makes a drop save less than that, so a drop may take
    // a few decisions, and a rise costs less than feared, so it never overshoots into a drop.
    const double budget = 1.0 / targetFps_;
    const int current = stepsOf(scale_);
    int wanted = current;
    if (median > budget * kSlow) {
        const double fitting = scale_ * std::sqrt(budget / median);
        wanted = std::min(current - 1, static_cast<int>(std::floor(fitting / kDynamicScaleStep + 1e-6)));
    } else if (current < kTopSteps) {
        const double ratio = static_cast<double>(current + 1) / current;
        if (median * ratio * ratio < budget * kFast) wanted = current + 1;
    }
    const float next = onGrid(wanted * static_cast<double>(kDynamicScaleStep));
    if (next == scale_) return false;
    scale_ = next;
    return true;
}
