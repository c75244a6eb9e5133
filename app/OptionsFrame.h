#pragma once
// The options screen in the running game: opened with Tab on the start screen or from the pause
// menu's Options row, it takes the keys and the mouse while it shows. Every change applies at once
// (app/PlayerPrefs) and is saved to the player's settings file. Opened from the pause menu the
// game stays frozen and the world shows dimmed behind; from the start screen it covers the picture.
#include "app/OptionsMenu.h"
#include "hud/OptionsScreen.h"

struct AppContext;
struct GLFWwindow;

// The screen is open where it can show: on the start screen or over a paused game.
bool optionsShowing(const AppContext& app);

// Shows the screen on its first row and frees the cursor; prints "Options opened".
void openOptions(AppContext& app, OptionsOrigin from);
// Back to where it was opened from (the pause menu comes back on its Options row); prints
// "Options closed". Nothing when it is not open.
void closeOptions(AppContext& app);

// A key while the screen shows: Up / Down choose a row, Left / Right change its value, Enter
// switches a flag or takes the row, Backspace (or Tab) goes back, Esc quits as everywhere.
void optionsKey(GLFWwindow* window, AppContext& app, int key, int action);
// The cursor over the screen (window pixels) chooses the row under it.
void optionsCursor(AppContext& app, double x, double y);
// A left click at the cursor (window pixels) takes the row under it: see OptionsMenu::click.
void optionsClick(AppContext& app, double x, double y);

// What the screen shows of the player's current settings.
OptionsScreenView optionsView(const AppContext& app);
// The screen over what is already drawn (the dimmed world when paused, else over black).
void drawOptions(const AppContext& app);
