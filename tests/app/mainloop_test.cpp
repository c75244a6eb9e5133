/*
 * Steps the game's state machine frame by frame and checks when loading gives way to the start
 * screen, how fast the start and end pictures fade in, and what death and survival each set on
 * entry. runStateFrame advances an AppContext by a time in seconds, while enterDeath and
 * enterSurvival switch the state directly. The state and the runtime flags are globals that
 * outlive a test, so the fixture resets them, and one hidden GL window serves the whole suite.
 */
#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/PlayingFrame.h"
#include "app/RuntimeFlags.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MainLoopStates : public testing::Test {
protected:
    static void SetUpTestSuite() { window_ = new HiddenGlWindow(); }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    // A fatal failure here skips the test body, so no test runs without a window. gtest builds a
    // new fixture, and so a new app, for each test; gameState is left for the test itself to set.
    void SetUp() override {
        ASSERT_TRUE(window_->ok());
        app.window = window_->window();
        flags = RuntimeFlags{};
    }
    void TearDown() override {
        gameState = GameState::Loading;
        flags = RuntimeFlags{};
    }

    static HiddenGlWindow* window_;
    AppContext app;
};
HiddenGlWindow* MainLoopStates::window_ = nullptr;

TEST_F(MainLoopStates, LoadingLastsTwoSecondsThenStartScreenFadesIn) {
    gameState = GameState::Loading;
    ConsoleCapture console;
    for (int i = 0; i < 19; ++i) runStateFrame(app, 0.1f);
    EXPECT_EQ(gameState, GameState::Loading);
    EXPECT_EQ(console.out(), "");
    // Nineteen frames made 1.9 s; this one brings the total to 2.05 s. The 0.05 s past the limit
    // is not carried into startFade, which still reads 0.
    runStateFrame(app, 0.15f);
    EXPECT_EQ(gameState, GameState::StartScreen);
    EXPECT_FLOAT_EQ(app.loop.startFade, 0.0f);
    EXPECT_EQ(console.outLines(), std::vector<std::string>{"Loading complete! Show start screen."});

    runStateFrame(app, 0.6f);
    EXPECT_FLOAT_EQ(app.loop.startFade, 0.6f);
    runStateFrame(app, 0.6f);
    EXPECT_FLOAT_EQ(app.loop.startFade, 1.0f);
}

TEST_F(MainLoopStates, DeathLocksControlsAndTurnsOnlyWithAPlayer) {
    gameState = GameState::Playing;
    app.frame.view.cameraPosition = {0, 0, 0};
    // A leftover fade, so that the reset to 0 on entry shows.
    app.loop.endFade = 0.7f;
    enterDeath(app, {0, 0, 3}, glm::vec2{-90.0f, 10.0f});
    EXPECT_EQ(gameState, GameState::Ended);
    EXPECT_TRUE(flags.controlsLocked);
    EXPECT_FLOAT_EQ(app.loop.endFade, 0.0f);
    EXPECT_TRUE(app.loop.deathTurn.active());
    // Half way through the turn: from yaw -90 to +90 is a half turn, pitch 10 to 0.
    glm::vec2 mid = app.loop.deathTurn.advance(0.15f);
    EXPECT_NEAR(std::abs(mid.x), 0.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 5.0f, 1e-3f);

    AppContext noPlayer;
    gameState = GameState::Playing;
    enterDeath(noPlayer, {0, 0, 3}, std::nullopt);
    EXPECT_FALSE(noPlayer.loop.deathTurn.active());
    EXPECT_FALSE(noPlayer.loop.deathTurn.tracking());
}

TEST_F(MainLoopStates, SurvivalEndsWithoutLockingOrTurning) {
    gameState = GameState::Playing;
    app.loop.endFade = 0.5f;
    enterSurvival(app);
    EXPECT_EQ(gameState, GameState::Ended);
    EXPECT_FALSE(flags.controlsLocked);
    EXPECT_FLOAT_EQ(app.loop.endFade, 0.0f);
    EXPECT_FALSE(app.loop.deathTurn.active());
}

TEST_F(MainLoopStates, EndScreenFadesInOverThreeSeconds) {
    gameState = GameState::Ended;
    runStateFrame(app, 1.5f);
    EXPECT_FLOAT_EQ(app.loop.endFade, 0.5f);
    // 3.5 s in total would give about 1.17, so the fade has to stop at 1.
    runStateFrame(app, 2.0f);
    EXPECT_FLOAT_EQ(app.loop.endFade, 1.0f);
}

TEST_F(MainLoopStates, PicturesFadeInFrameByFrame) {
    // Start picture at 0.25 s frames: 0.25, 0.5, 0.75, 1, 1.
    gameState = GameState::StartScreen;
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
        runStateFrame(app, 0.25f);
        EXPECT_FLOAT_EQ(app.loop.startFade, expected);
    }
    // End picture at 0.5 s frames: a sixth more each frame; the world under it stops being drawn
    // from the frame in which it is fully in.
    gameState = GameState::Ended;
    for (int frame = 1; frame <= 7; ++frame) {
        runStateFrame(app, 0.5f);
        const float expected = std::min(1.0f, static_cast<float>(frame) / 6.0f);
        EXPECT_NEAR(app.loop.endFade, expected, 1e-6f) << frame;
        // endFade may be off by rounding, but showWorld has to flip exactly on frame 6, when 6 x
        // 0.5 s fills the three seconds.
        EXPECT_EQ(app.frame.showWorld, frame < 6) << frame;
    }
}

}  // namespace
