#include "hud/OptionsScreen.h"

#include "hud/HudRenderer.h"
#include "render/gl.h"

namespace {
using namespace OptionsLayout;

constexpr float kDimAlpha = 0.55f;
constexpr float kPanelAlpha = 0.75f;
constexpr float kTitleScale = 1.1f;
constexpr float kRowScale = 0.62f;
constexpr float kSmallScale = 0.45f;
constexpr float kXScale = 0.5f;
// The label's left edge and the centre of the value column.
constexpr float kLabelLeft = kPanelLeft + 0.1f;
constexpr float kValueCentre = 0.42f;
// The font's glyphs start below a line's top: this centres them in a row.
constexpr float kTextDrop = 0.012f;

float rowTop(int index) { return kFirstRowTop - static_cast<float>(index) * kRowHeight; }

void centredAt(HudRenderer& hud, const std::string& text, float centreX, float y, float scale) {
    hud.renderText(text, centreX - hud.textWidth(text, scale, kXScale) * 0.5f, y, scale, kXScale, 0.0f);
}

// Black panel, a caption, the patches side by side and the two marks under the ends.
void drawBrightnessReference(HudRenderer& hud, float top) {
    constexpr int count = sizeof(kPatchLevels) / sizeof(kPatchLevels[0]);
    constexpr float patchWidth = 0.17f;
    constexpr float gap = 0.05f;
    constexpr float patchHeight = 0.14f;
    constexpr float width = count * patchWidth + (count - 1) * gap;
    const float left = -width * 0.5f;
    centredAt(hud, "Brightness: the left patch barely visible, the right one clearly", 0.0f, top, kSmallScale);
    const float patchTop = top - 0.08f;
    // Text turns the depth test back on; the patches lie on their backing at the same depth.
    glDisable(GL_DEPTH_TEST);
    hud.fillRect(left - 0.06f, patchTop + 0.03f, width + 0.12f, patchHeight + 0.06f, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i)
        hud.fillRect(left + static_cast<float>(i) * (patchWidth + gap), patchTop, patchWidth, patchHeight,
                     kPatchLevels[i], 1.0f);
    const float markY = patchTop - patchHeight - 0.045f;
    centredAt(hud, "barely visible", left + patchWidth * 0.5f, markY, kSmallScale);
    centredAt(hud, "clearly visible", left + width - patchWidth * 0.5f, markY, kSmallScale);
}
}  // namespace

bool OptionsLayout::rowAt(float x, float y, int rowCount, int& row) {
    if (x < kPanelLeft || x > kPanelLeft + kPanelWidth) return false;
    for (int i = 0; i < rowCount; ++i) {
        // A row owns its top edge and not its bottom, so a point on a border belongs to one row.
        if (y <= rowTop(i) && y > rowTop(i) - kRowHeight) {
            row = i;
            return true;
        }
    }
    return false;
}

void drawOptionsScreen(HudRenderer& hud, const OptionsScreenView& view) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hud.drawRect(-1.0f, 1.0f, 2.0f, 2.0f, view.overWorld ? kDimAlpha : 1.0f);
    hud.drawRect(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight, kPanelAlpha);
    centredAt(hud, "OPTIONS", 0.0f, kPanelTop - 0.05f, kTitleScale);

    const int count = static_cast<int>(view.rows.size());
    for (int i = 0; i < count; ++i) {
        const OptionsScreenView::Row& row = view.rows[static_cast<std::size_t>(i)];
        const bool chosen = i == view.selected;
        const float top = rowTop(i);
        glDisable(GL_DEPTH_TEST);
        if (chosen) hud.fillRect(kPanelLeft + 0.04f, top, kPanelWidth - 0.08f, kRowHeight, 0.3f, 0.6f);
        const float textTop = top - kTextDrop;
        hud.renderText(chosen ? "> " + row.label : row.label, kLabelLeft, textTop, kRowScale, kXScale, 0.0f);
        if (!row.value.empty())
            centredAt(hud, chosen ? "<  " + row.value + "  >" : row.value, kValueCentre, textTop, kRowScale);
    }

    drawBrightnessReference(hud, rowTop(count) - 0.04f);
    centredAt(hud, "Up/Down choose   Left/Right change   Enter switch   Backspace back   Esc quit", 0.0f,
              kPanelTop - kPanelHeight + 0.1f, kSmallScale);
    centredAt(hud, "Or point and click: left half lowers, right half raises", 0.0f, kPanelTop - kPanelHeight + 0.05f,
              kSmallScale);
}
