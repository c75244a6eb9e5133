/*
 * Gathers the running game's state for the HUD and does the HUD's share of a frame's update.
 * beginHudFrame samples the frame rate and places the sounds, finishHudFrame starts with it and
 * then finishes the session's frame, and drawHudPass renders from a const context, so the updating
 * has to come first. These three do nothing while app.hud is null.
 */
#include "app/HudWiring.h"

#include "app/AppContext.h"
#include "app/RuntimeFlags.h"
#include "app/WorldSounds.h"
#include "audio/AudioManager.h"
#include "game/JumpscareLinks.h"
#include "hud/HudRenderer.h"
#include "hud/InGameHud.h"
#include "world/SceneObject.h"

HudView hudViewOfGame(const AppContext& app) {
    HudView view;
    view.debugMode = flags.debugMode;
    view.physicsCamera = flags.physicsCamera;
    view.targetIndex = app.session.targetIndex;
    view.audio = gAudioManager;
    view.inventory = gInventory;
    view.progress = gGameProgress;
    view.displayedFps = app.hudFrameRate.displayedFps();
    view.totalObjectCount = app.frame.counts.totalObjectCount;
    view.visibleObjectCount = app.frame.counts.visibleObjectCount;
    view.renderScale = automaticRenderScale(app);
    // Only a pointer is stored, so the view must not outlive the session's message.
    view.message = &app.session.message.text;
    view.distortionAlpha = app.session.distortionAlpha;
    overlayComfortView(app, view);
    view.promptDevice = app.pad.lastDevice;
    return view;
}

void beginHudFrame(AppContext& app) {
    if (!app.hud) return;
    app.hudFrameRate.update(app.frame.dt);
    // Only frames the HUD shows run the distortion, and the drone is placed before it may start,
    // so it never begins from the wrong side.
    if (!gAudioManager) return;
    // A session without a progress object counts as power off.
    const bool powerOn = app.session.progress && app.session.progress->isDone(Objective::PowerActivated);
    placeWorldSounds(*gAudioManager, gGloamer, powerOn, app.sceneObjects);
}

void finishHudFrame(AppContext& app) {
    if (!app.hud) return;
    beginHudFrame(app);
    JumpscareLinks links;
    app.session.finishFrame(app.frame.dt, app.frame.view.cameraPosition, flags.distortion, links.audio(),
                            links.gloamer());
    // Runs after finishFrame so that it gets this frame's distortion alpha, not the last one's.
    updateOverlayComfort(app, app.frame.dt, app.session.distortionAlpha);
}

void drawHudPass(const AppContext& app) {
    if (!app.hud) return;
    renderHud(*app.hud, app.frame.view.cameraPosition, app.settings.width, app.settings.height,
              app.sceneObjects, hudViewOfGame(app));
}
