#pragma once
// The playing state: an update that runs the game's rules for one frame (no GL), then a draw
// that turns what the update left in app.frame into pixels.
#include "game/GameSession.h"

struct AppContext;

// Physics steps, held keys and footsteps, the camera, the lights, the Gloamer, the death and
// survival rules, the jumpscares, the target, the culling and the counts (dt in seconds).
void updatePlaying(AppContext& app, float dt);

// Sky, world, grid and outline composite, HUD: everything from app.frame as the update left it.
void drawPlaying(const AppContext& app);

// The session ended the game: Ended, with the death or the survival picture to fade in.
void enterEnded(AppContext& app, GameEnd end);
