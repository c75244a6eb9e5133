/*
 * Runs single frames of the game states with chosen frame times and checks when the state changes,
 * how far the pictures have faded in and whether drawing leaves the state alone. runStateFrame
 * handles a whole frame for the current app.gameState, and the last test calls the update and draw
 * halves separately. Progress is kept in app between frames, so the checks depend on the sum of
 * the times passed in so far.
 */
#include "app/AppContext.h"
#include "app/EndedFrame.h"
#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/PlayingFrame.h"
#include "app/RuntimeFlags.h"
#include "core/AssetPaths.h"
#include "hud/HudRenderer.h"
#include "support/TestSupport.h"
#include "GameWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Adds nothing to the base; it only gives these tests a suite name of their own.
class MainLoopStates : public GameWindowTest {};

TEST_F(MainLoopStates, LoadingLastsTwoSecondsThenStartScreenFadesIn) {
    app.gameState = GameState::Loading;
    ConsoleCapture console;
    // 19 frames of 0.1 s make 1.9 s, just short of the 2 s wait. The next frame takes it to 2.05
    // s.
    for (int i = 0; i < 19; ++i) runStateFrame(app, 0.1f);
    EXPECT_EQ(app.gameState, GameState::Loading);
    EXPECT_EQ(console.out(), "");
    runStateFrame(app, 0.15f);
    EXPECT_EQ(app.gameState, GameState::StartScreen);
    // The frame that ends the loading does not count towards the fade, which begins with the
    // following one.
    EXPECT_FLOAT_EQ(app.loop.startFade, 0.0f);
    EXPECT_EQ(console.outLines(), std::vector<std::string>{"Loading complete! Show start screen."});

    runStateFrame(app, 0.6f);
    EXPECT_FLOAT_EQ(app.loop.startFade, 0.6f);
    runStateFrame(app, 0.6f);
    EXPECT_FLOAT_EQ(app.loop.startFade, 1.0f);
}

TEST_F(MainLoopStates, EndScreenFadesInOverThreeSeconds) {
    app.gameState = GameState::Ended;
    runStateFrame(app, 1.5f);
    EXPECT_FLOAT_EQ(app.session.endFade, 0.5f);
    runStateFrame(app, 2.0f);
    EXPECT_FLOAT_EQ(app.session.endFade, 1.0f);
}

TEST_F(MainLoopStates, PicturesFadeInFrameByFrame) {
    // Start picture at 0.25 s frames: 0.25, 0.5, 0.75, 1, 1.
    app.gameState = GameState::StartScreen;
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
        runStateFrame(app, 0.25f);
        EXPECT_FLOAT_EQ(app.loop.startFade, expected);
    }
    // End picture at 0.5 s frames: a sixth more each frame; the world under it stops being drawn
    // from the frame in which it is fully in.
    app.gameState = GameState::Ended;
    for (int frame = 1; frame <= 7; ++frame) {
        runStateFrame(app, 0.5f);
        const float expected = std::min(1.0f, static_cast<float>(frame) / 6.0f);
        // The sixths are added up frame by frame, so a small rounding error is allowed.
        EXPECT_NEAR(app.session.endFade, expected, 1e-6f) << frame;
        // The sixth frame brings the fade to 3 s / 3 s = 1; from then on the picture covers the
        // world.
        EXPECT_EQ(app.frame.showWorld, frame < 6) << frame;
    }
}

TEST_F(MainLoopStates, DrawingAFrameLeavesWhatTheUpdateLeft) {
    app.hud = std::make_unique<HudRenderer>();
    // Keeps whatever loading the font prints out of the test output.
    ConsoleCapture quiet;
    ASSERT_TRUE(app.hud->initialize(resourcePath("font/WhitePeaberry.png"), resourcePath("font/WhitePeaberry.fnt")));
    app.settings.width = 64;
    app.settings.height = 64;

    // The playing frame, and the end picture fading in over the world (the HUD still shows).
    struct Case {
        // Pairs a state with its own update and draw functions. The draw half takes a const
        // AppContext, but const does not reach through the pointers it holds, so the values are
        // compared as well.
        GameState state;
        void (*update)(AppContext&, float);
        void (*draw)(const AppContext&);
    };
    for (const Case& c : {Case{GameState::Playing, updatePlaying, drawPlaying},
                          Case{GameState::Ended, updateEnded, drawEnded}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        app.gameState = c.state;
        app.session.message = {"Power activated!", 2.0f};
        // After the update of 0.5 s the end fade is at one sixth, so the world and the HUD are
        // still drawn under the picture.
        app.session.endFade = 0.0f;

        c.update(app, 0.5f);
        EXPECT_FLOAT_EQ(app.session.message.timer, 1.5f) << "the update counts the message down, once";
        // Copies taken after the update and before any drawing; the draws below must leave these
        // values exactly equal.
        const HudMessage message = app.session.message;
        const float alpha = app.session.distortionAlpha;
        const float endFade = app.session.endFade;
        const float randomTimer = app.session.jumpscares.randomJumpscareTimer;
        const std::int32_t target = app.session.targetIndex;
        const std::int32_t fps = app.hudFrameRate.displayedFps();
        // Draws twice from one update, so a countdown or frame count hidden in the drawing code
        // would show up as a difference.
        for (int draw = 0; draw < 2; ++draw) {
            c.draw(app);
            EXPECT_EQ(app.session.message.text, message.text);
            EXPECT_EQ(app.session.message.timer, message.timer);
            EXPECT_EQ(app.session.distortionAlpha, alpha);
            EXPECT_EQ(app.session.endFade, endFade);
            EXPECT_EQ(app.session.jumpscares.randomJumpscareTimer, randomTimer);
            EXPECT_EQ(app.session.targetIndex, target);
            EXPECT_EQ(app.hudFrameRate.displayedFps(), fps);
        }
        EXPECT_EQ(app.gameState, c.state);
    }
    // The GPU objects have to be released while the OpenGL context still exists.
    app.hud->releaseGpuResources();
}

}  // namespace
