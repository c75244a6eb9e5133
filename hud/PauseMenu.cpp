#include "hud/PauseMenu.h"

#include "hud/HudRenderer.h"
#include "render/gl.h"

namespace {
// How dark the world goes behind the menu, and the panel over it.
constexpr float kDimAlpha = 0.55f;
constexpr float kPanelAlpha = 0.6f;
constexpr float kTitleScale = 1.3f;
constexpr float kRowScale = 0.9f;
constexpr float kHintScale = 0.5f;
constexpr float kXScale = 0.5f;

float rowTop(int index) { return PauseMenu::kFirstRowTop - static_cast<float>(index) * PauseMenu::kRowHeight; }

// One line centred across the window with its top at y.
void centred(HudRenderer& hud, const std::string& text, float y, float scale) {
    hud.renderText(text, -hud.textWidth(text, scale, kXScale) * 0.5f, y, scale, kXScale, 0.0f);
}
}  // namespace

void PauseMenu::move(int step) {
    int index = (static_cast<int>(selected_) + step) % kItemCount;
    if (index < 0) index += kItemCount;
    selected_ = static_cast<PauseItem>(index);
}

std::string PauseMenu::label(PauseItem item) {
    switch (item) {
        case PauseItem::Resume: return "Resume";
        case PauseItem::Options: return "Options";
        case PauseItem::Quit: return "Quit to desktop";
    }
    return "";
}

bool PauseMenu::itemAt(float x, float y, PauseItem& item) {
    if (x < kPanelLeft || x > kPanelLeft + kPanelWidth) return false;
    for (int i = 0; i < kItemCount; ++i) {
        // A row owns its top edge and not its bottom, so a point on a border belongs to one row.
        if (y <= rowTop(i) && y > rowTop(i) - kRowHeight) {
            item = static_cast<PauseItem>(i);
            return true;
        }
    }
    return false;
}

void windowToDevice(double windowX, double windowY, int width, int height, float& x, float& y) {
    if (width <= 0 || height <= 0) {
        x = y = 0.0f;
        return;
    }
    x = static_cast<float>(windowX / width * 2.0 - 1.0);
    y = static_cast<float>(1.0 - windowY / height * 2.0);
}

std::pair<std::string, std::string> pauseMenuHints(InputDevice device) {
    if (device == InputDevice::Gamepad) return {"D-pad or stick, A to choose", "B or Start resume"};
    return {"Arrows and Enter, or click", "P resume   Esc quit"};
}

void drawPauseMenu(HudRenderer& hud, const PauseMenu& menu, InputDevice device) {
    // The rectangles darken what is under them: the HUD before may have left another blend.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hud.drawRect(-1.0f, 1.0f, 2.0f, 2.0f, kDimAlpha);
    hud.drawRect(PauseMenu::kPanelLeft, PauseMenu::kPanelTop, PauseMenu::kPanelWidth, PauseMenu::kPanelHeight,
                 kPanelAlpha);
    centred(hud, "PAUSED", PauseMenu::kPanelTop - 0.08f, kTitleScale);
    for (int i = 0; i < PauseMenu::kItemCount; ++i) {
        const auto item = static_cast<PauseItem>(i);
        const bool chosen = item == menu.selected();
        const std::string text = chosen ? "> " + PauseMenu::label(item) + " <" : PauseMenu::label(item);
        // The font's glyphs start below a line's top: this centres them in the row.
        centred(hud, text, rowTop(i) - 0.012f, kRowScale);
    }
    const auto hints = pauseMenuHints(device);
    centred(hud, hints.first, rowTop(PauseMenu::kItemCount) - 0.02f, kHintScale);
    centred(hud, hints.second, rowTop(PauseMenu::kItemCount) - 0.1f, kHintScale);
}
