// The loading and start-screen states of the main loop.
#include "app/AppContext.h"
#include "core/Console.h"
#include "app/GameState.h"
#include "app/MainLoop.h"

void loadingFrame(AppContext& app, float dt) {
    bool done = advanceLoading(app.loop.loadingTimer, dt);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Slot: HUD loading screen (opacity 1.0)
    if (done) {
        gameState = GameState::StartScreen;
        app.loop.startFade = 0.0f;
        logOut("Loading complete! Show start screen.");
    }
}

void startScreenFrame(AppContext& app, float dt) {
    app.loop.startFade = advanceFade(app.loop.startFade, dt, startFadeTime);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Slot: HUD start screen (opacity app.loop.startFade)
}
