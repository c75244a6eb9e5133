#include "render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// A frame's time (seconds) at a scale, frame number n.
using FrameCost = std::function<double(float scale, int n)>;

// Fixed work plus work per pixel, in milliseconds at full scale.
FrameCost cost(double fixedMs, double pixelMs) {
    return [=](float s, int) { return (fixedMs + pixelMs * s * s) / 1000.0; };
}

struct Played {
    float finalScale = 0.0f;
    std::string trouble;  // empty when every scale was on the grid, within limits, and never reversed
};

// Plays `frames` frames through the controller, checking every step on the way.
Played play(float targetFps, float start, int frames, const FrameCost& frameCost) {
    RenderScaleController controller(targetFps, start);
    Played run;
    int lastChange = -1000;
    int direction = 0;
    for (int n = 0; n < frames; ++n) {
        const float before = controller.scale();
        if (!controller.addFrame(frameCost(before, n))) {
            if (controller.scale() != before) run.trouble += "scale moved without a report; ";
            continue;
        }
        const float after = controller.scale();
        const double steps = after / kDynamicScaleStep;
        if (after < kDynamicScaleFloor - 1e-6f || after > 1.0f) run.trouble += "outside the limits; ";
        if (std::abs(steps - std::round(steps)) > 1e-4) run.trouble += "off the grid; ";
        if (n - lastChange < static_cast<int>(RenderScaleController::kWindow))
            run.trouble += "changed twice within a window; ";
        const int turn = after > before ? 1 : -1;
        if (direction != 0 && turn != direction) run.trouble += "reversed at frame " + std::to_string(n) + "; ";
        direction = turn;
        lastChange = n;
    }
    run.finalScale = controller.scale();
    return run;
}

TEST(RenderScaleController, SettlesWhereTheFrameFitsWithoutPumping) {
    struct Case {
        const char* name;
        float targetFps;
        float start;
        FrameCost frameCost;
        float low, high;  // where it must end
    } cases[] = {
        // 65 ms at full scale against a 16.7 ms budget: down to where it fits (5 + 60 s^2 <= 18.3).
        {"slow renderer", 60.0f, 1.0f, cost(5.0, 60.0), 0.35f, 0.45f},
        // Even the floor is too slow: it stops there.
        {"hopeless renderer", 60.0f, 0.5f, cost(10.0, 400.0), 0.35f, 0.35f},
        // Fast frames climb to full scale and stay.
        {"fast renderer", 60.0f, 0.5f, cost(2.0, 6.0), 1.0f, 1.0f},
        // A lower target leaves more of the picture: 30 fps at 1080p-like costs.
        {"thirty a second", 30.0f, 0.5f, cost(5.0, 60.0), 0.6f, 0.7f},
        // Inside the band (15.5 to 17 ms at 0.5, target 16.7) the scale holds still, jitter and all.
        {"inside the band", 60.0f, 0.5f, [](float s, int n) { return s == 0.5f ? (n % 2 ? 0.0155 : 0.017) : 1.0; },
         0.5f, 0.5f},
        // A hitch every tenth frame does not cost the picture: the median ignores it.
        {"hitches", 60.0f, 0.5f, [](float s, int n) { return n % 10 == 0 ? 0.25 : (2.0 + 6.0 * s * s) / 1000.0; },
         1.0f, 1.0f},
        // A start off the grid or out of range lands on it.
        {"start below the floor", 60.0f, 0.1f, cost(10.0, 400.0), 0.35f, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played run = play(c.targetFps, c.start, 600, c.frameCost);
        EXPECT_EQ(run.trouble, "");
        EXPECT_GE(run.finalScale, c.low - 1e-6f);
        EXPECT_LE(run.finalScale, c.high + 1e-6f);
    }
}

// Frames that get slower, then faster again (another part of the world): down, then up, each way
// settling, never flickering between neighbours.
TEST(RenderScaleController, FollowsTheLoadBothWays) {
    RenderScaleController controller(60.0f, 1.0f);
    auto feed = [&](double fixedMs, double pixelMs, int frames) {
        int changes = 0;
        for (int n = 0; n < frames; ++n) {
            const float s = controller.scale();
            if (controller.addFrame((fixedMs + pixelMs * s * s) / 1000.0)) ++changes;
        }
        return changes;
    };
    feed(5.0, 60.0, 400);
    const float heavy = controller.scale();
    EXPECT_LT(heavy, 0.5f);
    EXPECT_EQ(feed(5.0, 60.0, 400), 0) << "settled under the same load";
    feed(3.0, 10.0, 400);
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    EXPECT_EQ(feed(3.0, 10.0, 400), 0);
}

TEST(RenderScaleController, UnusableTimesAndTargetsAreIgnored) {
    RenderScaleController controller(60.0f, 0.5f);
    for (int n = 0; n < 100; ++n)
        for (double t : {std::nan(""), 0.0, -0.5, HUGE_VAL}) EXPECT_FALSE(controller.addFrame(t));
    EXPECT_FLOAT_EQ(controller.scale(), 0.5f);

    for (float fps : {0.0f, -30.0f, std::nanf("")}) EXPECT_FLOAT_EQ(RenderScaleController(fps, 1.0f).targetFps(), 60.0f);
    EXPECT_FLOAT_EQ(RenderScaleController(60.0f, 0.62f).scale(), 0.6f);
    EXPECT_FLOAT_EQ(RenderScaleController(60.0f, 3.0f).scale(), 1.0f);
}

}  // namespace
