/*
 * Checks the options menu without a window or a file: a test selects a row, sends it an arrow,
 * Enter or a click through adjust, take or click, and looks at the PlayerSettings it passed in.
 * The menu holds the selection, the open state and the origin, while the values live in the
 * caller's settings and are reached through member pointers in the row's table entry. The returned
 * OptionsResult tells the caller whether a setting changed, nothing happened or the player wants
 * to go back.
 */
#include "app/OptionsMenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The row of the setting with this key.
int rowOf(const OptionsMenu& menu, const char* key) {
    for (int i = 0; i < menu.rowCount(); ++i) {
        // The Back row has no entry, so the pointer is tested before its key is read.
        const PlayerSettingEntry* e = menu.rows()[static_cast<std::size_t>(i)].entry;
        if (e && std::strcmp(e->key, key) == 0) return i;
    }
    // Records the failure without stopping the test; returning row 0 keeps the caller's index
    // valid.
    ADD_FAILURE() << "no row for " << key;
    return 0;
}

TEST(OptionsMenu, RowsComeFromTheSettingsTableThenBack) {
    const OptionsMenu menu;
    std::vector<std::string> keys;
    for (const OptionsRow& row : menu.rows()) {
        if (!row.entry) continue;
        keys.push_back(row.entry->key);
        // The row changes the table's own entry (its range and step), not a copy.
        const auto& table = playerSettingEntries();
        EXPECT_TRUE(row.entry >= &table.front() && row.entry <= &table.back()) << row.label;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"mouse_sensitivity", "invert_y", "fov", "brightness", "master_volume",
                                              "music_volume", "effects_volume", "fullscreen", "quality",
                                              "reduced_flashing"}));
    // Ten settings plus Back. PlayerSettings also holds stickSensitivity, musicPaused and
    // effectsMuted, which get no row.
    ASSERT_EQ(menu.rowCount(), 11);
    EXPECT_EQ(menu.rows().back().entry, nullptr);
    EXPECT_EQ(menu.rows().back().label, "Back");
    EXPECT_EQ(menu.rows()[static_cast<std::size_t>(rowOf(menu, "quality"))].label, "Quality (next start)");
}

TEST(OptionsMenu, ArrowsWrapAndOpeningChoosesTheFirstRowAndKeepsTheOrigin) {
    OptionsMenu menu;
    EXPECT_FALSE(menu.isOpen());
    menu.move(-1);
    EXPECT_EQ(menu.selected(), 10) << "up from the first row is Back";
    menu.move(+1);
    EXPECT_EQ(menu.selected(), 0);
    // A move longer than the list wraps too: 25 steps over 11 rows go round twice and end at 25 -
    // 22 = 3.
    menu.move(+25);
    EXPECT_EQ(menu.selected(), 3);
    menu.select(11);
    menu.select(-1);
    EXPECT_EQ(menu.selected(), 3) << "rows outside the list are ignored";
    // The menu comes in on row 3 the first time and on row 5 the second, so finding row 0 after
    // open proves a reset.
    for (OptionsOrigin from : {OptionsOrigin::PauseMenu, OptionsOrigin::StartScreen}) {
        menu.open(from);
        EXPECT_TRUE(menu.isOpen());
        EXPECT_EQ(menu.selected(), 0);
        EXPECT_EQ(menu.origin(), from);
        menu.select(5);
        menu.close();
        EXPECT_FALSE(menu.isOpen());
        EXPECT_EQ(menu.origin(), from) << "Back returns where it came from";
    }
}

TEST(OptionsMenu, NumbersStepOnTheirGridAndStopAtTheirEnds) {
    struct Case {
        const char* key;
        float start;
        int direction;
        int presses;
        float expected;
        // Result of the final press only: 0.02 stepped down three times changes once, to 0.01, and
        // the two presses after that return None.
        OptionsResult last;
    };
    // Sensitivity moves by 0.01, the field of view by 5, brightness and volumes by 0.1. From 100,
    // fov reaches 110 on the second press and the other three do nothing.
    const std::vector<Case> cases{
        {"mouse_sensitivity", 0.1f, +1, 1, 0.11f, OptionsResult::Changed},
        {"mouse_sensitivity", 0.02f, -1, 3, 0.01f, OptionsResult::None},
        {"mouse_sensitivity", 0.99f, +1, 3, 1.0f, OptionsResult::None},
        {"mouse_sensitivity", 0.123f, +1, 1, 0.13f, OptionsResult::Changed},  // a value from the file, off the grid
        {"fov", 100.0f, +1, 5, 110.0f, OptionsResult::None},
        {"fov", 60.0f, -1, 2, 50.0f, OptionsResult::Changed},
        {"brightness", 0.6f, -1, 2, 0.5f, OptionsResult::None},
        {"brightness", 2.4f, +1, 1, 2.5f, OptionsResult::Changed},
        {"master_volume", 0.1f, -1, 2, 0.0f, OptionsResult::None},
        {"music_volume", 1.0f, +1, 1, 1.0f, OptionsResult::None},
        {"effects_volume", 1.0f, -1, 3, 0.7f, OptionsResult::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.start));
        OptionsMenu menu;
        menu.select(rowOf(menu, c.key));
        const PlayerSettingEntry& e = *menu.rows()[static_cast<std::size_t>(menu.selected())].entry;
        PlayerSettings s;
        // Sets the start value directly, past the menu, so that it can lie off the grid: 0.123
        // must then step to 0.13, not to 0.133.
        s.*e.number = c.start;
        OptionsResult last = OptionsResult::None;
        for (int i = 0; i < c.presses; ++i) last = menu.adjust(s, c.direction);
        EXPECT_NEAR(s.*e.number, c.expected, 1e-5f);
        // No tolerance at the ends: rounding in a step must not carry the value even slightly out
        // of its range.
        EXPECT_GE(s.*e.number, e.minimum);
        EXPECT_LE(s.*e.number, e.maximum);
        EXPECT_EQ(last, c.last);
        // Enter leaves a number as it is.
        const float before = s.*e.number;
        EXPECT_EQ(menu.take(s), OptionsResult::None);
        EXPECT_EQ(s.*e.number, before);
    }
}

TEST(OptionsMenu, FlagsSwitchQualityStepsAndBackGoesBack) {
    OptionsMenu menu;
    PlayerSettings s;
    for (const char* key : {"invert_y", "fullscreen", "reduced_flashing"}) {
        SCOPED_TRACE(key);
        menu.select(rowOf(menu, key));
        const bool PlayerSettings::*flag = menu.rows()[static_cast<std::size_t>(menu.selected())].entry->flag;
        // Each flag is compared with its own start value, so the test holds whether its default is
        // on or off.
        const bool start = s.*flag;
        EXPECT_EQ(menu.take(s), OptionsResult::Changed);
        EXPECT_EQ(s.*flag, !start);
        EXPECT_EQ(menu.adjust(s, -1), OptionsResult::Changed);
        EXPECT_EQ(s.*flag, start);
        EXPECT_EQ(menu.click(s, -0.5f), OptionsResult::Changed) << "a click anywhere switches";
        EXPECT_EQ(s.*flag, !start);
    }

    menu.select(rowOf(menu, "quality"));
    // The order is Auto, Low, High. Arrows stop at both ends, while Enter wraps from High to Auto,
    // so one key can reach each choice.
    s.quality = RenderQuality::Auto;
    EXPECT_EQ(menu.adjust(s, -1), OptionsResult::None);
    EXPECT_EQ(menu.adjust(s, +1), OptionsResult::Changed);
    EXPECT_EQ(s.quality, RenderQuality::Low);
    EXPECT_EQ(menu.click(s, 0.3f), OptionsResult::Changed);
    EXPECT_EQ(s.quality, RenderQuality::High);
    EXPECT_EQ(menu.adjust(s, +1), OptionsResult::None);
    EXPECT_EQ(menu.take(s), OptionsResult::Changed) << "Enter goes round";
    EXPECT_EQ(s.quality, RenderQuality::Auto);

    menu.select(rowOf(menu, "mouse_sensitivity"));
    s.mouseSensitivity = 0.1f;
    // Only the sign of the click position counts: negative steps down, positive steps up, and 0.6
    // moves no further than 0.1 would. The value goes 0.1, 0.09, 0.10, 0.11.
    EXPECT_EQ(menu.click(s, -0.1f), OptionsResult::Changed);
    EXPECT_NEAR(s.mouseSensitivity, 0.09f, 1e-6f);
    EXPECT_EQ(menu.click(s, 0.6f), OptionsResult::Changed);
    EXPECT_EQ(menu.click(s, 0.6f), OptionsResult::Changed);
    EXPECT_NEAR(s.mouseSensitivity, 0.11f, 1e-6f);

    // Comparing the written text of both copies covers all the settings in it at once.
    const PlayerSettings before = s;
    menu.select(menu.rowCount() - 1);
    EXPECT_EQ(menu.take(s), OptionsResult::Back);
    EXPECT_EQ(menu.click(s, 0.5f), OptionsResult::Back);
    EXPECT_EQ(menu.adjust(s, +1), OptionsResult::None);
    EXPECT_EQ(formatPlayerSettings(s), formatPlayerSettings(before)) << "Back changes no setting";
}

TEST(OptionsMenu, ValuesReadAsAPlayerWouldSayThem) {
    OptionsMenu menu;
    PlayerSettings s;
    s.mouseSensitivity = 0.25f;
    s.fieldOfView = 75.0f;
    s.brightness = 1.3f;
    s.musicVolume = 0.3f;
    s.invertY = true;
    s.quality = RenderQuality::High;
    // Reads s by reference at the time of the call; the menu only supplies the row, as valueText
    // is static.
    auto value = [&](const char* key) {
        return OptionsMenu::valueText(s, menu.rows()[static_cast<std::size_t>(rowOf(menu, key))]);
    };
    EXPECT_EQ(value("mouse_sensitivity"), "0.25");
    EXPECT_EQ(value("fov"), "75 degrees");
    EXPECT_EQ(value("brightness"), "1.3");
    // Not set above, so this is the built-in default of 0.1; fullscreen is likewise left at its
    // default.
    EXPECT_EQ(value("master_volume"), "10%");
    EXPECT_EQ(value("music_volume"), "30%");
    EXPECT_EQ(value("invert_y"), "On");
    EXPECT_EQ(value("fullscreen"), "Off");
    EXPECT_EQ(value("quality"), "High");
    // Back has no entry to read a value from and has to give empty text.
    EXPECT_EQ(OptionsMenu::valueText(s, menu.rows().back()), "");
}

}  // namespace
