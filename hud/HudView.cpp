/*
 * Gathers the runtime flags, the game's global objects and the caller's object counts into one
 * HudView; the frame rate, render scale, distortion and prompt device keep the struct's defaults
 * here.
 */
#include "hud/HudView.h"

#include "app/GameState.h"
#include "app/RuntimeFlags.h"
#include "audio/AudioManager.h"
#include "game/HudMessage.h"

HudView hudViewOfGame(const ObjectCounts& counts) {
    HudView view;
    view.debugMode = flags.debugMode;
    view.physicsCamera = flags.physicsCamera;
    view.targetIndex = flags.targetIndex;
    view.audio = gAudioManager;
    view.inventory = gInventory;
    view.progress = gGameProgress;
    view.totalObjectCount = counts.totalObjectCount;
    view.visibleObjectCount = counts.visibleObjectCount;
    view.message = &hudMessage;
    view.messageTimer = &hudMessageTimer;
    return view;
}
