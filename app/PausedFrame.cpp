/*
 * Moves a playing game in and out of the pause and draws it meanwhile. pauseGame and resumeGame
 * mirror each other around session.paused, and their early returns make a repeated call do
 * nothing; the game state itself stays Playing. drawPaused renders app.frame again as the last
 * playing frame left it.
 */
#include "app/PausedFrame.h"

#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/HudWiring.h"
#include "app/OptionsFrame.h"
#include "app/RuntimeFlags.h"
#include "app/WorldPass.h"
#include "audio/AudioManager.h"
#include "core/Console.h"
#include "physics/PlayerCamera.h"

void pauseGame(AppContext& app) {
    if (app.gameState != GameState::Playing || app.session.paused) return;
    app.session.paused = true;
    // The overlay and the outline belong to a running frame; the dimmed world shows without them.
    app.session.distortionAlpha = 0.0f;
    // drawPaused draws from this same frame, so the outline has to be cleared here.
    app.frame.outlineIndex = -1;
    app.pauseMenu.open();
    if (gAudioManager) {
        gAudioManager->stopFootsteps();
        gAudioManager->stopDistortedSound();
        gAudioManager->setMusicDucked(true);
    }
    if (app.window) glfwSetInputMode(app.window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    logOut("Game paused");
}

void resumeGame(AppContext& app) {
    if (!app.session.paused) return;
    app.session.paused = false;
    if (gAudioManager) gAudioManager->setMusicDucked(false);
    // Without the physics camera the cursor stays free.
    if (app.window)
        glfwSetInputMode(app.window, GLFW_CURSOR, flags.physicsCamera ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    // The cursor moved freely over the menu: its next reading is only the new reference.
    if (gPlayer) gPlayer->resetMouseReference();
    logOut("Game resumed");
}

void choosePauseItem(AppContext& app, PauseItem item) {
    switch (item) {
        case PauseItem::Resume: resumeGame(app); break;
        case PauseItem::Options: openOptions(app, OptionsOrigin::PauseMenu); break;
        case PauseItem::Quit:
            if (app.window) glfwSetWindowShouldClose(app.window, GLFW_TRUE);
            break;
    }
}

void drawPaused(const AppContext& app) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app.sceneTarget.begin();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawWorld(app, app.frame);
    app.sceneTarget.present();
    // The HUD comes after the scene is presented, so it lies over the picture.
    drawHudPass(app);
    // An open options screen takes the place of the pause menu.
    if (app.optionsMenu.isOpen()) drawOptions(app);
    else if (app.hud) drawPauseMenu(*app.hud, app.pauseMenu, app.pad.lastDevice);
}
