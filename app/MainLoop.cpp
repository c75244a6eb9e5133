#include "app/MainLoop.h"

#include "app/AppContext.h"
#include "app/Framework.h"
#include "app/FrameInput.h"
#include "app/GameState.h"
#include "app/RunControl.h"
#include "app/RuntimeFlags.h"
#include "audio/AudioManager.h"
#include "physics/PlayerCamera.h"

#include <string>

void runMainLoop(AppContext& app) {
    while (true) {
        glfwPollEvents();

        float now = frameClockNow();
        // The fixed frame time of a repeatable run replaces the clock's.
        float dt = runFrameTime(now - app.loop.previousTime);
        app.loop.previousTime = now;
        // Script events due by this frame's game time arrive as the window's own events would.
        playScriptInput(app.window);
        cursorPosition(app.window, app.loop.cursorX, app.loop.cursorY);

        switch (gameState) {
            case GameState::Loading: loadingFrame(app, dt); break;
            case GameState::StartScreen: startScreenFrame(app, dt); break;
            case GameState::Playing:
                beginPlayingWork();
                playingFrame(app, dt);
                endPlayingWork();
                break;
            case GameState::Ended: endedFrame(app, dt); break;
        }

        glfwSwapBuffers(app.window);
        afterFrameSwap(app.window, static_cast<unsigned>(app.settings.width), static_cast<unsigned>(app.settings.height),
                       app.options.filenameGiven ? app.options.filename : "capture");

        if (app.options.runHeadless) {
            std::string name = app.options.filenameGiven ? app.options.filename : "screenshot";
            // The screenshot is the whole product of a headless run: failing to write it fails the run.
            if (!saveScreenshot(name, static_cast<std::uint32_t>(app.settings.width),
                                static_cast<std::uint32_t>(app.settings.height))) {
                app.exitStatus = 1;
            }
            break;
        }

        if (gameState == GameState::Playing && flags.physicsCamera) {
            if (gAudioManager && gPlayer) {
                const glm::vec3& eye = gPlayer->position();
                gAudioManager->setListenerPosition(eye.x, eye.y, eye.z);
                gAudioManager->setListenerOrientation(viewDirection(gPlayer->yaw(), gPlayer->pitch()),
                                                      glm::vec3(0.0f, 1.0f, 0.0f));
            }
        }

        if (glfwWindowShouldClose(app.window)) break;
    }
    reportRunStatistics();
}
