#include "app/PlayAgain.h"

#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/Startup.h"
#include "app/WorldBuild.h"
#include "audio/AudioManager.h"
#include "core/Console.h"
#include "core/RandomSeed.h"
#include "physics/PhysXPlayerCamera.h"

#include <string>

void playAgain(AppContext& app) {
    if (app.gameState != GameState::Ended) return;
    std::string line = "Play again: new world";
    if (const std::optional<std::uint32_t> seed = runSeed()) {
        // Wraps from 4294967295 to 0.
        const std::uint32_t next = *seed + 1u;
        setRunSeed(next);
        line += " from run seed " + std::to_string(next);
    }
    logOut(line);

    // Building the world takes a moment: the loading picture shows meanwhile.
    if (app.hud) presentLoadingScreen(app);
    app.lights = SceneLights{};
    if (app.assets) {
        buildWalls(app);
        logOut("Generating scene objects...");
        buildLandscape(app, randomSeed("scene"));
    }
    if (app.player) {
        setPlayerPosition(app.player.get(), app.terrain.get(), 23.0f, -10.0f);
        app.player->setYaw(PlayerCamera::kStartYaw);
        app.player->setPitch(PlayerCamera::kStartPitch);
        app.player->running = false;
    }
    app.session.startOver();
    app.frame = WorldFrame{};
    app.loop.physicsAccumulator = 0.0f;
    app.loop.leftMouseDown = app.loop.rightMouseDown = false;

    if (gAudioManager) {
        gAudioManager->stopFootsteps();
        gAudioManager->stopDistortedSound();
        // The new world's power is off: its plant is silent until the player switches it on.
        gAudioManager->stopPlantHum();
        // The music an ending stopped plays again, unless the player turned it off (M).
        if (!gAudioManager->isMusicPaused()) gAudioManager->restartBackgroundMusic();
    }

    app.gameState = GameState::StartScreen;
    app.loop.startFade = 0.0f;
    if (app.hud) app.hud->loadStartScreen(static_cast<int>(app.session.difficulty));
    if (app.window) glfwSetInputMode(app.window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}
