#pragma once
// The in-game HUD's view of the running game, taken at the edge where the globals live.
#include "hud/HudView.h"

struct AppContext;

// Runtime flags, audio manager, inventory, progress, this frame's object counts and the HUD
// message of the running game.
HudView hudViewOfGame(const AppContext& app);

// The HUD pass over the world of this frame (playing, and under the fading end picture).
void drawHudPass(const AppContext& app);
