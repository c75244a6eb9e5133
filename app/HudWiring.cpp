#include "app/HudWiring.h"

#include "app/AppContext.h"
#include "app/DistortionStep.h"
#include "app/RuntimeFlags.h"
#include "audio/AudioManager.h"
#include "game/HudMessage.h"
#include "hud/HudRenderer.h"
#include "hud/InGameHud.h"
#include "world/SceneObject.h"

HudView hudViewOfGame(const AppContext& app) {
    HudView view;
    view.debugMode = flags.debugMode;
    view.physicsCamera = flags.physicsCamera;
    view.targetIndex = flags.targetIndex;
    view.audio = gAudioManager;
    view.inventory = gInventory;
    view.progress = gGameProgress;
    view.totalObjectCount = app.frame.counts.totalObjectCount;
    view.visibleObjectCount = app.frame.counts.visibleObjectCount;
    view.renderScale = automaticRenderScale(app);
    view.message = &hudMessage;
    view.messageTimer = &hudMessageTimer;
    return view;
}

void drawHudPass(const AppContext& app) {
    if (!app.hud) return;
    HudView view = hudViewOfGame(app);
    view.distortionStep = gameDistortionStep(*app.hud, app.frame.view.cameraPosition);
    renderHud(*app.hud, app.frame.dt, app.frame.view.cameraPosition, app.settings.width, app.settings.height,
              sceneObjects, view);
}
