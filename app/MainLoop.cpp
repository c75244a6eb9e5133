#include "app/MainLoop.h"

#include "app/AppContext.h"
#include "app/EndedFrame.h"
#include "app/Framework.h"
#include "app/FrameInput.h"
#include "app/GameState.h"
#include "app/GamepadLink.h"
#include "app/LoadingFrame.h"
#include "app/PausedFrame.h"
#include "app/PlayingFrame.h"
#include "app/RenderScaling.h"
#include "app/RunControl.h"
#include "app/RuntimeFlags.h"
#include "app/StartScreenFrame.h"
#include "audio/AudioManager.h"
#include "physics/PlayerCamera.h"

#include <string>

void runStateFrame(AppContext& app, float dt) {
    // The draw belongs to the state whose update ran, even when the update left that state.
    switch (app.gameState) {
        case GameState::Loading:
            updateLoading(app, dt);
            drawLoading(app);
            break;
        case GameState::StartScreen:
            updateStartScreen(app, dt);
            drawStartScreen(app);
            break;
        case GameState::Playing:
            // Paused: nothing runs, the world shows as the last playing frame left it.
            if (app.session.paused) {
                drawPaused(app);
                break;
            }
            app.run.beginPlayingWork();
            updatePlaying(app, dt);
            drawPlaying(app);
            app.run.endPlayingWork();
            break;
        case GameState::Ended:
            updateEnded(app, dt);
            drawEnded(app);
            break;
    }
}

void runMainLoop(AppContext& app) {
    while (true) {
        glfwPollEvents();

        float now = frameClockNow();
        followFrameRate(app, now - app.loop.previousTime);
        // The fixed frame time of a repeatable run replaces the clock's.
        float dt = app.run.runFrameTime(now - app.loop.previousTime);
        app.loop.previousTime = now;
        // Script events due by this frame's game time arrive as the window's own events would.
        app.run.playScriptInput(app.window);
        cursorPosition(app.run, app.window, app.loop.cursorX, app.loop.cursorY);
        // The gamepad's frame, read like the keys before the state's update (nothing in a scripted run).
        pollGamepad(app, dt);

        runStateFrame(app, dt);
        finishPicture(app);

        glfwSwapBuffers(app.window);
        if (!app.run.afterFrameSwap(app.window, static_cast<unsigned>(app.settings.width),
                            static_cast<unsigned>(app.settings.height),
                            app.options.filenameGiven ? app.options.filename : "capture", app.session.message))
            app.exitStatus = 1;

        if (app.options.runHeadless) {
            std::string name = app.options.filenameGiven ? app.options.filename : "screenshot";
            // The screenshot is the whole product of a headless run: failing to write it fails the run.
            if (!saveScreenshot(name, static_cast<std::uint32_t>(app.settings.width),
                                static_cast<std::uint32_t>(app.settings.height))) {
                app.exitStatus = 1;
            }
            break;
        }

        if (app.gameState == GameState::Playing && flags.physicsCamera) {
            if (gAudioManager && gPlayer) {
                const glm::vec3& eye = gPlayer->position();
                gAudioManager->setListenerPosition(eye.x, eye.y, eye.z);
                gAudioManager->setListenerOrientation(viewDirection(gPlayer->yaw(), gPlayer->pitch()),
                                                      glm::vec3(0.0f, 1.0f, 0.0f));
            }
        }

        if (glfwWindowShouldClose(app.window)) break;
    }
    app.run.reportRunStatistics();
}
