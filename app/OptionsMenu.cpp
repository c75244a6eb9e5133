/*
 * Keeps the list of rows and the chosen index, and edits a PlayerSettings that the caller passes
 * in. The constructor looks each offered key up in the settings table; afterwards adjust, take and
 * click act on the chosen row and branch on its entry's kind, so the caller selects before it
 * clicks. The helpers that write a value report Changed only when it differs from the old one,
 * which lets the caller skip applying and saving.
 */
#include "app/OptionsMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
using Kind = PlayerSettingEntry::Kind;

// The settings the screen offers, in its order, by their keys in the settings table. The gamepad's
// stick and the M and N switches stay on their own keys.
struct RowName {
    const char* key;
    const char* label;
};
constexpr RowName kRowNames[] = {
    {"mouse_sensitivity", "Mouse sensitivity"},
    {"invert_y", "Invert Y"},
    {"fov", "Field of view"},
    {"brightness", "Brightness"},
    {"master_volume", "Master volume"},
    {"music_volume", "Music"},
    {"effects_volume", "Effects"},
    {"fullscreen", "Fullscreen"},
    {"quality", "Quality (next start)"},
    {"reduced_flashing", "Reduced flashing"},
};

constexpr RenderQuality kQualities[] = {RenderQuality::Auto, RenderQuality::Low, RenderQuality::High};
constexpr int kQualityCount = 3;

int qualityIndex(RenderQuality q) {
    for (int i = 0; i < kQualityCount; ++i)
        if (kQualities[i] == q) return i;
    return 0;
}

// One step of a number, landing on the step's grid (a value read from the file may lie between),
// held within the entry's range.
OptionsResult stepNumber(PlayerSettings& s, const PlayerSettingEntry& e, int direction) {
    float& value = s.*e.number;
    // With a step of 0.05, 0.42 is 8.4 steps and rounds to 8; going up gives 9 / 20 = 0.45, going
    // down 7 / 20 = 0.35.
    const double steps = std::round(static_cast<double>(value) / e.step) + direction;
    // Steps below 1 divide by their inverse, so 9 steps of 0.1 is the float nearest 0.9.
    const double grid = e.step < 1.0f ? steps / std::round(1.0 / e.step) : steps * e.step;
    const float next = std::clamp(static_cast<float>(grid), e.minimum, e.maximum);
    // At an end of the range the clamp gives the old value back, so nothing is applied or saved.
    if (next == value) return OptionsResult::None;
    value = next;
    return OptionsResult::Changed;
}

OptionsResult switchFlag(PlayerSettings& s, const PlayerSettingEntry& e) {
    s.*e.flag = !(s.*e.flag);
    return OptionsResult::Changed;
}

OptionsResult setQuality(PlayerSettings& s, int index) {
    if (kQualities[index] == s.quality) return OptionsResult::None;
    s.quality = kQualities[index];
    return OptionsResult::Changed;
}

std::string fixed(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}
}  // namespace

OptionsMenu::OptionsMenu() {
    const std::vector<PlayerSettingEntry>& entries = playerSettingEntries();
    for (const RowName& name : kRowNames) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const PlayerSettingEntry& e) { return std::strcmp(e.key, name.key) == 0; });
        // Rows point into the table's vector, so it must outlive the menu and not grow. A key the
        // table lacks gives no row.
        if (it != entries.end()) rows_.push_back({&*it, name.label});
    }
    // Back is added whatever was found, so the list is never empty and move never divides by zero.
    rows_.push_back({nullptr, "Back"});
}

void OptionsMenu::open(OptionsOrigin from) {
    open_ = true;
    origin_ = from;
    selected_ = 0;
}

void OptionsMenu::move(int step) {
    const int count = rowCount();
    int index = (selected_ + step) % count;
    // The remainder of a negative number is negative in C++: with 11 rows, Up from row 0 gives -1,
    // then 10.
    if (index < 0) index += count;
    selected_ = index;
}

void OptionsMenu::select(int row) {
    if (row >= 0 && row < rowCount()) selected_ = row;
}

OptionsResult OptionsMenu::adjust(PlayerSettings& s, int direction) const {
    const PlayerSettingEntry* e = rows_[static_cast<std::size_t>(selected_)].entry;
    if (!e || direction == 0) return OptionsResult::None;
    switch (e->kind) {
        case Kind::Number: return stepNumber(s, *e, direction > 0 ? 1 : -1);
        case Kind::Flag: return switchFlag(s, *e);
        case Kind::Quality:
            // Right on High asks for index 3, is held at 2 and so changes nothing.
            return setQuality(s, std::clamp(qualityIndex(s.quality) + (direction > 0 ? 1 : -1), 0, kQualityCount - 1));
    }
    return OptionsResult::None;
}

OptionsResult OptionsMenu::take(PlayerSettings& s) const {
    const PlayerSettingEntry* e = rows_[static_cast<std::size_t>(selected_)].entry;
    if (!e) return OptionsResult::Back;
    switch (e->kind) {
        case Kind::Number: return OptionsResult::None;
        case Kind::Flag: return switchFlag(s, *e);
        // From High, (2 + 1) % 3 is 0, which is Auto.
        case Kind::Quality: return setQuality(s, (qualityIndex(s.quality) + 1) % kQualityCount);
    }
    return OptionsResult::None;
}

OptionsResult OptionsMenu::click(PlayerSettings& s, float x) const {
    const PlayerSettingEntry* e = rows_[static_cast<std::size_t>(selected_)].entry;
    if (!e || e->kind == Kind::Flag) return take(s);
    // The exact centre counts as the right side and raises.
    return adjust(s, x < 0.0f ? -1 : 1);
}

std::string OptionsMenu::valueText(const PlayerSettings& s, const OptionsRow& row) {
    const PlayerSettingEntry* e = row.entry;
    if (!e) return "";
    switch (e->kind) {
        case Kind::Flag: return s.*e->flag ? "On" : "Off";
        case Kind::Quality:
            switch (s.quality) {
                case RenderQuality::Auto: return "Auto";
                case RenderQuality::Low: return "Low";
                case RenderQuality::High: return "High";
            }
            return "";
        case Kind::Number: break;
    }
    const float value = s.*e->number;
    // Compares the member pointer, so just the field of view is shown in degrees.
    if (e->number == &PlayerSettings::fieldOfView) return fixed(value, 0) + " degrees";
    // Audio levels are stored as fractions: 0.75 shows as 75%.
    if (e->section == std::string("audio")) return fixed(value * 100.0f, 0) + "%";
    // As many decimals as the step has: 0.01 shows two, 0.1 one.
    return fixed(value, e->step < 0.1f - 1e-6f ? 2 : 1);
}
