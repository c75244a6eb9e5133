/*
 * Gathers the HUD's inputs into a fresh view on each call. The message and its timer go in by
 * address, so later changes show through; the view must not outlive what it points to.
 */
#include "app/GameHudView.h"

#include "app/AppContext.h"
#include "app/RuntimeFlags.h"
#include "audio/AudioManager.h"
#include "game/HudMessage.h"

HudView hudViewOfGame(AppContext& app) {
    HudView view;
    view.debugMode = flags.debugMode;
    view.physicsCamera = flags.physicsCamera;
    view.targetIndex = flags.targetIndex;
    view.audio = gAudioManager;
    view.inventory = gInventory;
    view.progress = gGameProgress;
    view.totalObjectCount = app.frame.counts.totalObjectCount;
    view.visibleObjectCount = app.frame.counts.visibleObjectCount;
    view.message = &hudMessage;
    view.messageTimer = &hudMessageTimer;
    return view;
}
