#pragma once
// A paused game: the playing state with the session's pause set. Nothing is updated (no physics,
// Gloamer, timers, lights or sounds of the world); the draw shows the world as the last playing
// frame left it, dimmed under the pause menu.
#include "hud/PauseMenu.h"

struct AppContext;

// P outside debug mode, or the window losing focus, while playing: freezes the game, stops the
// footsteps and the drone, turns the music down, frees the cursor for the menu and prints
// "Game paused". Nothing when not playing or already paused.
void pauseGame(AppContext& app);

// Back to play where it stopped: music up again, the cursor captured once more (the view does not
// jump), "Game resumed". Nothing when not paused.
void resumeGame(AppContext& app);

// Enter on a row or a click on it: Resume resumes, Options opens the options screen over the
// paused world, Quit to desktop closes the window.
void choosePauseItem(AppContext& app, PauseItem item);

// The world and the HUD as the last playing frame left them (no distortion overlay), the menu (or
// the options screen) over them.
void drawPaused(const AppContext& app);
