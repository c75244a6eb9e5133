/*
 * Checks the time arithmetic of the main loop with plain numbers, without a window. Frame time
 * goes into an accumulator that is paid out in whole physics steps, while fades, the loading wait
 * and the turn at death each advance by the frame time towards an end value. Angles are in
 * degrees, given as yaw and then pitch.
 */
#include "app/LoopTiming.h"

#include <gtest/gtest.h>

namespace {

TEST(LoopTiming, StallGivesAtMostFifteenSteps) {
    float acc = 0.0f;
    // One second holds about 60 steps, but 15 is the limit. The rest is dropped, not carried over,
    // so less than one step remains afterwards.
    EXPECT_EQ(takePhysicsSteps(acc, 1.0f), 15);
    EXPECT_GE(acc, 0.0f);
    EXPECT_LT(acc, physicsStep);
}

TEST(LoopTiming, LeftoverTimeCarriesToNextFrame) {
    float acc = 0.0f;
    int total = 0;
    // 0.01 s frames: one step every 1.67 frames, 60 steps over 100 frames (give or take rounding).
    for (int i = 0; i < 100; ++i) total += takePhysicsSteps(acc, 0.01f);
    EXPECT_GE(total, 59);
    EXPECT_LE(total, 60);
    acc = 0.0f;
    // A frame of 0.01 s is shorter than a step of about 0.0167 s, so it yields none and stays in
    // the accumulator.
    EXPECT_EQ(takePhysicsSteps(acc, 0.01f), 0);
    EXPECT_FLOAT_EQ(acc, 0.01f);
}

TEST(LoopTiming, FadesAndLoadingWait) {
    EXPECT_FLOAT_EQ(advanceFade(0.0f, 0.5f, startFadeTime), 0.5f);
    EXPECT_FLOAT_EQ(advanceFade(0.9f, 0.5f, startFadeTime), 1.0f);
    // The end fade takes 3 s, so 1.5 s is half of it. Overshoot is cut off at 1.
    EXPECT_FLOAT_EQ(advanceFade(0.0f, 1.5f, endFadeTime), 0.5f);
    EXPECT_FLOAT_EQ(advanceFade(0.99f, 1.0f, endFadeTime), 1.0f);

    float timer = 0.0f;
    EXPECT_FALSE(advanceLoading(timer, 1.0f));
    // The timer stands at 1.999 s here; the next 0.001 s brings it to 2, and reaching the limit is
    // enough.
    EXPECT_FALSE(advanceLoading(timer, 0.999f));
    EXPECT_TRUE(advanceLoading(timer, 0.001f));
}

TEST(LoopTiming, DeathDistanceIsStrict) {
    EXPECT_FALSE(isCaught(4.0f));
    EXPECT_TRUE(isCaught(3.99f));
}

TEST(LoopTiming, YawPitchTowardsTarget) {
    // Yaw 0 looks along +x and yaw 90 along +z.
    glm::vec2 a = yawPitchTowards({0, 0, 0}, {0, 0, 5});
    EXPECT_NEAR(a.x, 90.0f, 1e-3f);
    EXPECT_NEAR(a.y, 0.0f, 1e-3f);
    a = yawPitchTowards({1, 1, 1}, {2, 2, 1});
    EXPECT_NEAR(a.x, 0.0f, 1e-3f);
    EXPECT_NEAR(a.y, 45.0f, 1e-3f);
}

TEST(LoopTiming, DeathTurnTakesTheShortWayAndThenTracks) {
    DeathTurn turn;
    // From yaw 175 to -175: the short way is +10 through 180, not -350.
    turn.begin({175.0f, 0.0f}, {-175.0f, 30.0f});
    glm::vec2 mid = turn.advance(0.15f);
    EXPECT_NEAR(mid.x, 180.0f, 1e-3f);  // smoothstep(0.5) = 0.5
    EXPECT_NEAR(mid.y, 15.0f, 1e-3f);
    EXPECT_TRUE(turn.active());

    glm::vec2 end = turn.advance(0.2f);
    // The turn lasts 0.3 s, so 0.15 + 0.2 runs past its end and stops on the target. The yaw stays
    // 185 and is not wrapped to -175, which keeps the motion free of a jump.
    EXPECT_NEAR(end.x, 185.0f, 1e-3f);
    EXPECT_NEAR(end.y, 30.0f, 1e-3f);
    EXPECT_FALSE(turn.active());
    EXPECT_TRUE(turn.tracking());

    // Tracking recomputes towards the current look-at point.
    std::optional<glm::vec2> tracked = turn.update(0.016f, {0, 0, 0}, {-3, 0, 0});
    ASSERT_TRUE(tracked);
    // Straight along -x the yaw may come out as 180 or -180, which are the same direction.
    EXPECT_NEAR(std::abs(tracked->x), 180.0f, 1e-3f);

    turn.reset();
    EXPECT_FALSE(turn.update(0.016f, {0, 0, 0}, {1, 0, 0}).has_value());
    EXPECT_FLOAT_EQ(turn.timer(), 0.0f);
}

TEST(LoopTiming, YawDeltaWrap) {
    EXPECT_FLOAT_EQ(shortestYawDelta(350.0f), -10.0f);
    EXPECT_FLOAT_EQ(shortestYawDelta(-350.0f), 10.0f);
    // Exactly half a turn is left as it is: 350 becomes 350 - 360 = -10, but 180 keeps its sign.
    EXPECT_FLOAT_EQ(shortestYawDelta(180.0f), 180.0f);
    EXPECT_FLOAT_EQ(shortestYawDelta(-90.0f), -90.0f);
}

}  // namespace
