#pragma once
// The in-game HUD's view of the running game, taken at the edge where the globals live, and the
// end of the update of every frame the HUD shows.
#include "hud/HudView.h"

struct AppContext;

// Runtime flags, audio manager, inventory, progress, this frame's object counts, the HUD
// message and the distortion alpha of the running game.
HudView hudViewOfGame(const AppContext& app);

// The start of the HUD's part of the update of a frame the HUD shows: the frame-rate sample, and
// the drone and the hum placed before the session may start the drone.
void beginHudFrame(AppContext& app);

// The end of the update of a frame the HUD shows outside play (under the fading end picture):
// beginHudFrame, the message counted down, the drone and the overlay's alpha worked out.
void finishHudFrame(AppContext& app);

// The HUD pass over the world of this frame (playing, and under the fading end picture); it only
// reads what the update left.
void drawHudPass(const AppContext& app);
