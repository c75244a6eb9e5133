#pragma once
// The options screen's rules: which rows it offers (settings of the player's settings table, then
// Back), which one is chosen, and how Left, Right, Enter and a click change the player's settings.
// Plain code: the key callback and the mouse call it, app/OptionsFrame applies and saves the result,
// hud/OptionsScreen draws it.
#include "app/PlayerSettings.h"

#include <string>
#include <vector>

// Where the screen was opened from, and where Back returns to.
enum class OptionsOrigin { StartScreen, PauseMenu };

// One row: a setting of playerSettingEntries(), or Back (no entry).
struct OptionsRow {
    const PlayerSettingEntry* entry = nullptr;
    std::string label;
};

// What a key or a click did on the chosen row.
enum class OptionsResult { None, Changed, Back };

class OptionsMenu {
public:
    OptionsMenu();

    const std::vector<OptionsRow>& rows() const { return rows_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // Opening always chooses the first row.
    void open(OptionsOrigin from);
    void close() { open_ = false; }
    bool isOpen() const { return open_; }
    OptionsOrigin origin() const { return origin_; }

    // Up (-1) or down (+1) the list, wrapping at either end.
    void move(int step);
    // Chooses a row; one outside the list is ignored.
    void select(int row);
    int selected() const { return selected_; }

    // Left (-1) or Right (+1) on the chosen row: a number moves by its step and stops at its ends,
    // a flag switches, the quality steps through auto, low, high and stops at either end.
    OptionsResult adjust(PlayerSettings& settings, int direction) const;
    // Enter on the chosen row: a flag switches, the quality takes the next one (high wraps to
    // auto), Back goes back; a number stays as it is.
    OptionsResult take(PlayerSettings& settings) const;
    // A click on the chosen row at `x` (-1 left edge to 1 right edge): a number or the quality is
    // lowered left of the centre and raised right of it; a flag switches, Back goes back.
    OptionsResult click(PlayerSettings& settings, float x) const;

    // What the row shows as its value: "0.10", "On", "75%", "60 degrees", "Auto"; empty for Back.
    static std::string valueText(const PlayerSettings& settings, const OptionsRow& row);

private:
    std::vector<OptionsRow> rows_;
    int selected_ = 0;
    bool open_ = false;
    OptionsOrigin origin_ = OptionsOrigin::StartScreen;
};
