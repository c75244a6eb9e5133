#pragma once
// The HUD's view of the running game: runtime flags, the audio manager, inventory, progress, the
// object counts of the last frame and the HUD message.
#include "hud/HudView.h"

struct AppContext;

HudView hudViewOfGame(AppContext& app);
