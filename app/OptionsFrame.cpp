/*
 * Joins the menu's rules to the running game: the key and click handlers drive app.optionsMenu,
 * which edits app.prefs.settings in place and answers with an OptionsResult. That result goes
 * through act, so a change is logged, applied and saved at once, while Back closes the screen.
 * Drawing builds a new view from the same menu and settings, so it needs no notice of a change.
 */
#include "app/OptionsFrame.h"

#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/PlayerPrefs.h"
#include "core/Console.h"
#include "hud/PauseMenu.h"
#include "render/gl.h"

namespace {
// Applies a change at once and saves it, naming it as the file does.
void changed(AppContext& app) {
    // Reads the selection after the change, so nothing may move it between the menu call and this
    // one.
    const OptionsRow& row = app.optionsMenu.rows()[static_cast<std::size_t>(app.optionsMenu.selected())];
    if (row.entry)
        logOut(std::string("Option: ") + row.entry->key + " = " + playerSettingText(app.prefs.settings, *row.entry));
    applyPlayerPrefs(app);
    savePlayerPrefs(app);
}

void act(AppContext& app, OptionsResult result) {
    if (result == OptionsResult::Changed) changed(app);
    else if (result == OptionsResult::Back) closeOptions(app);
}

// False when the cursor is on no row. optionsClick passes deviceX on to the menu, which tells
// lowering from raising by its sign.
bool rowUnderCursor(const AppContext& app, double x, double y, int& row, float& deviceX) {
    float deviceY = 0.0f;
    windowToDevice(x, y, app.settings.width, app.settings.height, deviceX, deviceY);
    return OptionsLayout::rowAt(deviceX, deviceY, app.optionsMenu.rowCount(), row);
}
}  // namespace

bool optionsShowing(const AppContext& app) {
    if (!app.optionsMenu.isOpen()) return false;
    // An open menu in any other state, such as a game no longer paused, does not count as showing.
    return app.gameState == GameState::StartScreen || (app.gameState == GameState::Playing && app.session.paused);
}

void openOptions(AppContext& app, OptionsOrigin from) {
    app.optionsMenu.open(from);
    if (app.window) glfwSetInputMode(app.window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    logOut("Options opened");
}

void closeOptions(AppContext& app) {
    if (!app.optionsMenu.isOpen()) return;
    app.optionsMenu.close();
    // close only clears the open flag, so the origin can still be read here.
    if (app.optionsMenu.origin() == OptionsOrigin::PauseMenu) app.pauseMenu.select(PauseItem::Options);
    logOut("Options closed");
}

void optionsKey(GLFWwindow* window, AppContext& app, int key, int action) {
    OptionsMenu& menu = app.optionsMenu;
    PlayerSettings& settings = app.prefs.settings;
    switch (key) {
        case GLFW_KEY_UP: menu.move(-1); break;
        case GLFW_KEY_DOWN: menu.move(+1); break;
        // The arrows ignore action: each call is one step, so a release passed in here would step
        // again.
        case GLFW_KEY_LEFT: act(app, menu.adjust(settings, -1)); break;
        case GLFW_KEY_RIGHT: act(app, menu.adjust(settings, +1)); break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            // A held Enter would switch a flag back and forth.
            if (action == GLFW_PRESS) act(app, menu.take(settings));
            break;
        case GLFW_KEY_BACKSPACE:
        case GLFW_KEY_TAB:
            if (action == GLFW_PRESS) closeOptions(app);
            break;
        case GLFW_KEY_ESCAPE: glfwSetWindowShouldClose(window, GLFW_TRUE); break;
        default: break;
    }
}

void optionsCursor(AppContext& app, double x, double y) {
    int row = 0;
    float deviceX = 0.0f;
    if (rowUnderCursor(app, x, y, row, deviceX)) app.optionsMenu.select(row);
}

void optionsClick(AppContext& app, double x, double y) {
    int row = 0;
    float deviceX = 0.0f;
    if (!rowUnderCursor(app, x, y, row, deviceX)) return;
    // The click acts on the selected row, so the row under the cursor must be selected first.
    app.optionsMenu.select(row);
    act(app, app.optionsMenu.click(app.prefs.settings, deviceX));
}

OptionsScreenView optionsView(const AppContext& app) {
    OptionsScreenView view;
    for (const OptionsRow& row : app.optionsMenu.rows())
        view.rows.push_back({row.label, OptionsMenu::valueText(app.prefs.settings, row)});
    view.selected = app.optionsMenu.selected();
    view.overWorld = app.optionsMenu.origin() == OptionsOrigin::PauseMenu;
    return view;
}

void drawOptions(const AppContext& app) {
    if (app.hud) drawOptionsScreen(*app.hud, optionsView(app));
}
