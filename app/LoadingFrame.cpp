/*
 * Adds each frame's time to the loop's loading timer and, once the wait is over, hands over to the
 * start screen with its fade at zero.
 */
#include "app/LoadingFrame.h"

#include "app/AppContext.h"
#include "app/GameState.h"
#include "core/Console.h"

void updateLoading(AppContext& app, float dt) {
    if (advanceLoading(app.loop.loadingTimer, dt)) {
        app.gameState = GameState::StartScreen;
        app.loop.startFade = 0.0f;
        logOut("Loading complete! Show start screen.");
    }
}

void drawLoading(const AppContext& app) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (app.hud) app.hud->drawLoadingScreen(1.0f);
}
