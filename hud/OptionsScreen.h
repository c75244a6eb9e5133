#pragma once
// The options screen: a panel of rows (a label on the left, its value on the right), the chosen
// row marked, and under them the brightness reference, dark patches on black with "barely
// visible" and "clearly visible" marks, drawn like everything else through the picture's
// brightness. Where each row sits is plain code (the mouse finds rows with it); drawOptionsScreen
// puts it on screen with the HUD renderer.
#include <string>
#include <vector>

class HudRenderer;

struct OptionsScreenView {
    struct Row {
        std::string label;
        std::string value;  // empty for a row that only acts (Back)
    };
    std::vector<Row> rows;
    int selected = 0;
    // Over the paused world, which shows dimmed; otherwise the screen covers what was there.
    bool overWorld = false;
};

namespace OptionsLayout {
// Normalised device coordinates (y up): the panel, the first row's top and each row's height.
constexpr float kPanelLeft = -0.8f;
constexpr float kPanelWidth = 1.6f;
constexpr float kPanelTop = 0.94f;
constexpr float kPanelHeight = 1.88f;
constexpr float kFirstRowTop = 0.74f;
constexpr float kRowHeight = 0.1f;
// The reference's patches, from the darkest (barely visible at the right brightness) to the
// lightest (clearly visible), as fractions of white before the brightness.
constexpr float kPatchLevels[] = {0.02f, 0.035f, 0.055f, 0.08f, 0.12f};

// The row under a point, if any, for a screen of `rowCount` rows.
bool rowAt(float x, float y, int rowCount, int& row);
}  // namespace OptionsLayout

void drawOptionsScreen(HudRenderer& hud, const OptionsScreenView& view);
