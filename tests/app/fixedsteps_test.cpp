#include "app/FixedSteps.h"

#include "app/LoopTiming.h"
#include "physics/PlayerOnFloor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The player on a wide floor at the origin, looking along +x.
struct Floor : PlayerOnFloor {
    Floor() {
        player.setYaw(0.0f);
        player.setPitch(0.0f);
    }
    float x() const { return center().x; }
};

// Walks with W held at `fps` frames per second, frames batching their steps as the playing state
// does, until `steps` fixed steps have run (so every frame rate is compared over the same time).
float walkedDistance(float fps, int steps) {
    Floor f;
    const float start = f.x();
    MovementKeys w;
    w.forward = true;
    float accumulator = 0.0f;
    for (int done = 0; done < steps;) {
        const int now = std::min(takePhysicsSteps(accumulator, 1.0f / fps), steps - done);
        runFixedSteps(now, &f.player, w);
        done += now;
    }
    return f.x() - start;
}

TEST(FixedSteps, WalkingCoversTheSameGroundAtAnyFrameRate) {
    // 3 s of walking at 5 units per second.
    const float at60 = walkedDistance(60.0f, 180);
    EXPECT_NEAR(at60, 15.0f, 0.05f);
    // Setting the velocity once per frame instead would lose a fifth of that at 30 fps and a third at 20.
    for (float fps : {20.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        EXPECT_NEAR(walkedDistance(fps, 180), at60, 0.03f);
    }
}

TEST(FixedSteps, LastHeldKeyWinsAndNoKeyLetsThePlayerGlideToAStop) {
    Floor f;
    MovementKeys wd;
    wd.forward = true;
    wd.right = true;
    runFixedSteps(1, &f.player, wd);
    EXPECT_FLOAT_EQ(f.player.velocity().x, 0.0f) << "D comes after W";
    EXPECT_NEAR(f.player.velocity().z, 5.0f * 0.6f, 1e-4f);
    runFixedSteps(30, &f.player, {});
    EXPECT_NEAR(f.player.velocity().z, 0.0f, 1e-4f);
}

}  // namespace
