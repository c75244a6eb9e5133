#pragma once
// The start state: the chosen difficulty's start picture fading in over 1 s; the keys that choose
// and start are the key callback's.
struct AppContext;

void updateStartScreen(AppContext& app, float dt);
// The start picture at the current fade, or the options screen while it is open.
void drawStartScreen(const AppContext& app);
