/*
 * Checks the pause menu without a window: moving the selection, finding the row under the mouse,
 * and the hint texts for each input device. The mouse path has two steps, as windowToDevice turns
 * window pixels into device coordinates from -1 to 1 and PauseMenu::itemAt then looks up the row
 * there. The selection lives in the menu object, while itemAt is static and reports its row
 * through a reference.
 */
#include "hud/PauseMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PauseMenu, ArrowsWrapRoundTheThreeRowsAndOpeningOffersResume) {
    PauseMenu menu;
    struct Step {
        int move;
        PauseItem expected;
    };
    // The steps share one menu, so each starts where the last one ended. Going back from Resume
    // must land on Quit although C++'s % gives -1 for -1 % 3, and -4 from Options (row 1) gives
    // -3, which wraps to row 0.
    const std::vector<Step> steps{{+1, PauseItem::Options}, {+1, PauseItem::Quit},  {+1, PauseItem::Resume},
                                  {-1, PauseItem::Quit},    {-1, PauseItem::Options}, {-4, PauseItem::Resume}};
    for (const Step& s : steps) {
        menu.move(s.move);
        EXPECT_EQ(menu.selected(), s.expected) << s.move;
    }
    // The loop ends on Resume, so another row is selected first; otherwise the reset done by open
    // would not show.
    menu.select(PauseItem::Quit);
    menu.open();
    EXPECT_EQ(menu.selected(), PauseItem::Resume);
}

TEST(PauseMenu, TheMouseFindsTheRowUnderItInAnyWindow) {
    struct Case {
        const char* name;
        double x, y;
        int width, height;
        bool hit;
        PauseItem item;
    };
    // Rows: Resume from 0.2 down to 0.03, Options to -0.14, Quit to -0.31, across -0.4 to 0.4.
    const std::vector<Case> cases{
        {"centre of Resume, square window", 400, 400 * (1 - 0.115), 800, 800, true, PauseItem::Resume},
        {"centre of Options, wide window", 960, 540 * (1 + 0.055), 1920, 1080, true, PauseItem::Options},
        {"centre of Quit", 400, 400 * (1 + 0.225), 800, 800, true, PauseItem::Quit},
        {"the title above the rows", 400, 400 * (1 - 0.4), 800, 800, false, PauseItem::Resume},
        {"left of the panel", 100, 400 * (1 - 0.115), 800, 800, false, PauseItem::Resume},
        {"right of the panel", 700, 400 * (1 + 0.225), 800, 800, false, PauseItem::Resume},
        {"below the last row", 400, 400 * (1 + 0.4), 800, 800, false, PauseItem::Resume},
    };
    // For the first case, y = 354 in a window 800 high becomes 1 - 2 * 354 / 800 = 0.115, halfway
    // between 0.2 and 0.03. The item is compared only on a hit, so its value in the missing rows
    // has no meaning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0, y = 0;
        windowToDevice(c.x, c.y, c.width, c.height, x, y);
        PauseItem item = PauseItem::Resume;
        ASSERT_EQ(PauseMenu::itemAt(x, y, item), c.hit);
        if (c.hit) {
            EXPECT_EQ(item, c.item);
        }
    }
    // A border belongs to the row below it only.
    PauseItem item = PauseItem::Quit;
    // The border lies at 0.2 - 0.17 = 0.03. A row includes its top edge and excludes its bottom
    // one, so no point belongs to two rows.
    ASSERT_TRUE(PauseMenu::itemAt(0.0f, PauseMenu::kFirstRowTop - PauseMenu::kRowHeight, item));
    EXPECT_EQ(item, PauseItem::Options);
}

TEST(PauseMenu, WindowCornersMapToTheDeviceSquare) {
    float x = 0, y = 0;
    windowToDevice(0, 0, 640, 480, x, y);
    EXPECT_FLOAT_EQ(x, -1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    windowToDevice(640, 480, 640, 480, x, y);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, -1.0f);
    // A window without size, as when minimised, would mean dividing by zero; the centre is
    // returned instead.
    windowToDevice(5, 5, 0, 0, x, y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST(PauseMenu, HintsNameTheKeysOrThePadsButtons) {
    EXPECT_EQ(pauseMenuHints(InputDevice::KeyboardMouse),
              std::make_pair(std::string("Arrows and Enter, or click"), std::string("P resume   Esc quit")));
    EXPECT_EQ(pauseMenuHints(InputDevice::Gamepad),
              std::make_pair(std::string("D-pad or stick, A to choose"), std::string("B or Start resume")));
}

}  // namespace
