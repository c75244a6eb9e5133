#pragma once
// The pause menu over the dimmed world: Resume, Options, Quit to desktop. Which item is chosen,
// how the keys and the mouse move the choice, and where each row sits on screen are plain code;
// drawPauseMenu puts it on screen with the HUD renderer.
#include "hud/HudView.h"

#include <string>
#include <utility>

class HudRenderer;

enum class PauseItem { Resume = 0, Options = 1, Quit = 2 };

class PauseMenu {
public:
    static constexpr int kItemCount = 3;

    // Opening the menu always offers Resume first.
    void open() { selected_ = PauseItem::Resume; }
    // Up (-1) or down (+1) the list, wrapping at either end.
    void move(int step);
    void select(PauseItem item) { selected_ = item; }
    PauseItem selected() const { return selected_; }

    // What a row says.
    static std::string label(PauseItem item);
    // The row under a point in normalised device coordinates (y up), if any.
    static bool itemAt(float x, float y, PauseItem& item);

    // Where things go, in normalised device coordinates: the panel's top-left corner and size,
    // the first row's top and each row's height.
    static constexpr float kPanelLeft = -0.4f;
    static constexpr float kPanelTop = 0.5f;
    static constexpr float kPanelWidth = 0.8f;
    static constexpr float kPanelHeight = 1.05f;
    static constexpr float kFirstRowTop = 0.2f;
    static constexpr float kRowHeight = 0.17f;

private:
    PauseItem selected_ = PauseItem::Resume;
};

// Window coordinates (pixels from the top-left, as the cursor reports them) to normalised device
// coordinates; a window of no size gives the centre.
void windowToDevice(double windowX, double windowY, int width, int height, float& x, float& y);

// The two hint lines under the rows: the keys, or the gamepad's buttons when it was used last.
std::pair<std::string, std::string> pauseMenuHints(InputDevice device);

// The world is already drawn: dims it, then the panel, the title, the rows with the chosen one
// marked ("> Resume <"), and the hints for the device in use.
void drawPauseMenu(HudRenderer& hud, const PauseMenu& menu, InputDevice device = InputDevice::KeyboardMouse);
