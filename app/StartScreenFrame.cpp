#include "app/StartScreenFrame.h"

#include "app/AppContext.h"
#include "app/OptionsFrame.h"

void updateStartScreen(AppContext& app, float dt) {
    app.loop.startFade = advanceFade(app.loop.startFade, dt, startFadeTime);
}

void drawStartScreen(const AppContext& app) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The options screen (Tab) covers the picture.
    if (app.optionsMenu.isOpen()) {
        drawOptions(app);
        return;
    }
    // Fades in from the clear colour over a second, then stays until the game starts.
    if (app.hud) app.hud->drawStartScreen(app.loop.startFade);
    if (app.hud && app.loop.startFade > 0.0f)
        if (auto notice = reducedFlashingNotice(app)) app.hud->renderText(*notice, -0.52f, -0.9f, 0.8f, 0.5f, 0.4f);
}
