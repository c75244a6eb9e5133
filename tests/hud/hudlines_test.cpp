// The in-game HUD's line lists, built from a hand-filled view of the game.
#include "game/HudMessage.h"
#include "hud/FrameRateSampler.h"
#include "hud/HudLines.h"
#include "hud/InGameHud.h"

#include "world/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The match is on a whole line, not on part of one, so a test that looks for "Audio:" finds the
// heading and not a longer line holding that word.
bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// One info struct is filled once and rendered twice. Between the two calls only the camera mode
// and the volume change, so each difference in the lines comes from one of those two fields.
TEST(HudLines, DebugPanelFollowsTheCameraModeAndTheAudioManager) {
    DebugPanelInfo info;
    info.fps = 62;
    // Each coordinate takes a different path through the rounding: -12.5 goes away from zero to
    // -13, 3.49 drops to 3, and the half in 7.5 goes up to 8.
    info.cameraPosition = {-12.5f, 3.49f, 7.5f};
    info.visibleObjectCount = 812;
    info.totalObjectCount = 9134;

    const Lines player = debugPanelLines(info);
    const Lines head = {"FPS: 62", "Position: -13 / 3 / 8", " ", "Controls:", "WASD: Move", "Space: Jump",
                        "Mouse: Look around", "R: Reset Position", " ", "Debug Controls (when F3 active):"};
    // The three-iterator std::equal below reads head.size() elements from player without checking
    // where it ends. The assertion must therefore come first and stop the test when the panel is
    // too short.
    ASSERT_GE(player.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), player.begin()));
    EXPECT_TRUE(contains(player, "F8: Frustum Culling (812/9134)"));
    EXPECT_EQ(player.back(), "F9: Reload Current Script");
    // No volume has been set yet, so these 34 lines hold no audio block. A line added to or
    // removed from the panel has to be matched here and in the orbit count further down.
    EXPECT_EQ(player.size(), 34u);

    info.physicsCamera = false;
    info.masterVolume = 0.1f;
    const Lines orbit = debugPanelLines(info);
    const Lines orbitHead = {"Mouse: Look around", "Left-Mouse: Move camera", "Right-Mouse: Rotate camera",
                             "Scroll: Zoom in/out", " ", "Audio:", "Volume: 10% (,/. to adjust)", "M: Toggle music",
                             "N: Toggle sound effects", " "};
    // The first four lines, from the frame rate to "Controls:", do not depend on the camera mode
    // and are skipped. The comparison starts at the first control.
    EXPECT_TRUE(std::equal(orbitHead.begin(), orbitHead.end(), orbit.begin() + 4));
    // Both camera modes list four controls, so switching between them leaves the length alone. The
    // five extra lines are the audio block with its closing blank: 34 + 5 = 39.
    EXPECT_EQ(orbit.size(), 39u);
    EXPECT_FALSE(contains(orbit, "WASD: Move"));
}

// A scale that follows the frame rate shows under it; a fixed one is not shown at all.
TEST(HudLines, DebugPanelShowsAnAutomaticRenderScale) {
    DebugPanelInfo info;
    info.fps = 41;
    // With renderScale left at its default the panel has no scale line, which makes this list the
    // baseline for the comparison below.
    const Lines fixed = debugPanelLines(info);
    info.renderScale = 0.65f;
    const Lines automatic = debugPanelLines(info);
    ASSERT_EQ(automatic.size(), fixed.size() + 1);
    EXPECT_EQ(automatic[0], "FPS: 41");
    EXPECT_EQ(automatic[1], "Render scale: 0.65");
    // The scale line is inserted at index 1, so everything after the frame rate moves down by one:
    // fixed[1] must equal automatic[2], and so on to the end.
    EXPECT_TRUE(std::equal(fixed.begin() + 1, fixed.end(), automatic.begin() + 2));
}

// The table holds halves on both sides of zero because the usual shortcut of adding 0.5 and
// flooring would turn -12.5 into -12 and -0.5 into 0, where -13 and -1 are expected.
TEST(HudLines, NumbersRoundHalvesAwayFromZeroAndVolumeGoesInTens) {
    struct Case {
        float value;
        long rounded;
    } cases[] = {{-12.5f, -13}, {3.49f, 3}, {7.5f, 8}, {-0.4f, 0}, {0.5f, 1}, {-0.5f, -1}};
    for (const Case& c : cases) EXPECT_EQ(roundHalfAwayFromZero(c.value), c.rounded) << c.value;

    // The result is a whole percentage rounded to the nearest ten, which also absorbs small float
    // errors from repeated steps of 0.1.
    EXPECT_EQ(volumePercent(0.1f), 10);
    // Three presses of the volume-up key from the start value.
    EXPECT_EQ(volumePercent(0.1f + 0.1f + 0.1f + 0.1f), 40);
    EXPECT_EQ(volumePercent(0.0f), 0);
    EXPECT_EQ(volumePercent(1.0f), 100);
    // A quarter is 2.5 tens, and the half rounds up to 3, so 30 is shown and not 25 or 20.
    EXPECT_EQ(volumePercent(0.25f), 30);
}

// The header counts items while the lines below it list kinds, so a second item of the same kind
// raises the number without adding a line.
TEST(HudLines, InventoryCountsEveryItemAndNamesEachKind) {
    Inventory inventory;
    EXPECT_EQ(inventoryLines(inventory), (Lines{"Inventory (0x)"}));
    inventory.add(ObjectKind::Key);
    EXPECT_EQ(inventoryLines(inventory), (Lines{"Inventory (1x)", "- Key"}));
    inventory.add(ObjectKind::Key);
    inventory.add(ObjectKind::Flower);
    const Lines lines = inventoryLines(inventory);
    EXPECT_EQ(lines.front(), "Inventory (3x)");
    // Two keys and one flower make three items but only two kinds: one header plus two names. The
    // names are then looked up with contains, which leaves their order open.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(contains(lines, "- Key"));
    EXPECT_TRUE(contains(lines, "- Flower"));
}

// The objectives are completed in the order the task list shows them, so each call uncovers the
// next one. After the last, the heading stays and a closing sentence takes the objective's place.
TEST(HudLines, TaskNamesTheFirstOpenObjective) {
    GameProgress progress;
    EXPECT_EQ(taskLines(progress), (Lines{"Task:", "Find the key"}));
    progress.complete(Objective::KeyFound);
    EXPECT_EQ(taskLines(progress), (Lines{"Task:", "Activate the power"}));
    progress.complete(Objective::PowerActivated);
    EXPECT_EQ(taskLines(progress), (Lines{"Task:", "Enter the house"}));
    progress.complete(Objective::HouseEntered);
    EXPECT_EQ(taskLines(progress), (Lines{"Task:", "All objectives completed!"}));
}

TEST(HudLines, PromptFollowsTheKindTheProgressAndTheDeviceUsedLast) {
    // The order of the stages matters: the loop compares them with >=, so each stage includes the
    // progress of those before it. A new stage has to go in at its place in the sequence.
    enum Stage { Start, KeyHeld, PowerOn, Entered };
    struct Case {
        ObjectKind kind;
        Stage stage;
        const char* prompt;     // keyboard and mouse; "" for none
        const char* padPrompt;  // gamepad
    } cases[] = {
        {ObjectKind::Key, Start, "Click to pick up key", "Press A to pick up key"},
        {ObjectKind::Key, KeyHeld, "", ""},
        {ObjectKind::PowerPlant, Start, "", ""},
        {ObjectKind::PowerPlant, KeyHeld, "Click to activate power", "Press A to activate power"},
        {ObjectKind::PowerPlant, PowerOn, "", ""},
        {ObjectKind::House, KeyHeld, "", ""},
        {ObjectKind::House, PowerOn, "Click to enter house", "Press A to enter house"},
        {ObjectKind::House, Entered, "", ""},
        {ObjectKind::Gloamer, Start, "Click to pick up Gloamer", "Press A to pick up Gloamer"},
        {ObjectKind::Tree, PowerOn, "", ""},
    };
    for (const Case& c : cases) {
        Inventory inventory;
        GameProgress progress;
        if (c.stage >= KeyHeld) {
            // The item and the objective are set together, as a pair, so this table does not show
            // which of the two ends the key's prompt.
            inventory.add(ObjectKind::Key);
            progress.complete(Objective::KeyFound);
        }
        if (c.stage >= PowerOn) progress.complete(Objective::PowerActivated);
        if (c.stage >= Entered) progress.complete(Objective::HouseEntered);
        // An empty string in the table stands for an empty list. A list holding one empty string
        // would be a different result and would fail.
        const Lines expected = *c.prompt ? Lines{c.prompt} : Lines{};
        EXPECT_EQ(promptLines(c.kind, inventory, progress), expected)
            << objectKindName(c.kind) << " at stage " << c.stage;
        // The call above leaves out the device and this one names the keyboard and mouse. Both
        // must give the same lines, which pins the default argument.
        EXPECT_EQ(promptLines(c.kind, inventory, progress, InputDevice::KeyboardMouse), expected);
        const Lines padExpected = *c.padPrompt ? Lines{c.padPrompt} : Lines{};
        EXPECT_EQ(promptLines(c.kind, inventory, progress, InputDevice::Gamepad), padExpected)
            << objectKindName(c.kind) << " at stage " << c.stage;
    }
}

// The view holds pointers that may be null, and each panel depends on its own. The test goes from
// a default view to a filled one, then takes single parts away again.
TEST(HudLines, PanelsAppearOnlyForTheCollaboratorsThatExist) {
    std::vector<SceneObject> objects;
    objects.emplace_back(glm::vec3(0.0f), 1.0f, glm::mat4(1.0f), ObjectKind::Key);
    std::string message = "Picked up: Key";
    Inventory inventory;
    GameProgress progress;

    HudView nothing;
    HudLines none = hudLines(nothing, 60, glm::vec3(0.0f), objects);
    EXPECT_TRUE(none.debug.empty() && none.inventory.empty() && none.task.empty() && none.prompt.empty() &&
                none.message.empty());

    HudView view;
    view.inventory = &inventory;
    view.progress = &progress;
    view.targetIndex = 0;
    view.message = &message;
    view.debugMode = true;
    HudLines all = hudLines(view, 60, glm::vec3(1.0f, 2.0f, 3.0f), objects);
    EXPECT_EQ(all.debug.front(), "FPS: 60");
    // Debug mode is on but the view was given nothing for audio, so the panel appears without its
    // volume block.
    EXPECT_FALSE(contains(all.debug, "Audio:"));
    EXPECT_EQ(all.inventory, (Lines{"Inventory (0x)"}));
    EXPECT_EQ(all.task.back(), "Find the key");
    EXPECT_EQ(all.prompt, (Lines{"Click to pick up key"}));
    EXPECT_EQ(all.message, (Lines{"Picked up: Key"}));
    // The view's device names the buttons; only the prompt changes with it.
    view.promptDevice = InputDevice::Gamepad;
    HudLines pad = hudLines(view, 60, glm::vec3(1.0f, 2.0f, 3.0f), objects);
    EXPECT_EQ(pad.prompt, (Lines{"Press A to pick up key"}));
    EXPECT_EQ(pad.debug, all.debug);
    EXPECT_EQ(pad.message, all.message);
    view.promptDevice = InputDevice::KeyboardMouse;

    // A target outside the object list, or no progress, shows no prompt.
    for (std::int32_t index : {-1, 1, 500}) {
        // The list has one object, so -1 lies before it, 1 is the first index past its end and 500
        // is far outside. Inventory and progress are still set, so only the index can empty the
        // prompt.
        view.targetIndex = index;
        EXPECT_TRUE(hudLines(view, 60, glm::vec3(0.0f), objects).prompt.empty()) << index;
    }
    // The target is valid again, so the missing prompt below is due to the null progress alone.
    view.targetIndex = 0;
    view.progress = nullptr;
    HudLines noProgress = hudLines(view, 60, glm::vec3(0.0f), objects);
    EXPECT_TRUE(noProgress.task.empty());
    EXPECT_TRUE(noProgress.prompt.empty());
}

TEST(HudTimers, FrameRateIsSampledEveryTenthOfASecond) {
    FrameRateSampler sampler;
    for (int i = 0; i < 5; ++i) sampler.update(0.016f);
    // Five steps of 0.016 add up to 0.08, short of the 0.1 interval, so the initial 0 is still
    // displayed.
    EXPECT_EQ(sampler.displayedFps(), 0);
    sampler.update(0.02f);  // 0.1 reached: 1 / 0.02
    // The rate comes from the latest frame alone. An average over the interval would give six
    // frames in 0.1 seconds, which is 60.
    EXPECT_EQ(sampler.displayedFps(), 50);
    for (int i = 0; i < 6; ++i) sampler.update(0.016f);
    // Counting starts afresh after a sample: six more steps reach only 0.096, so the old value
    // stays.
    EXPECT_EQ(sampler.displayedFps(), 50);
    sampler.update(0.016f);  // 0.112 since the last sample: 1 / 0.016 = 62.5, truncated
    EXPECT_EQ(sampler.displayedFps(), 62);
}

// Message and timer are both changed in place by the countdown. The first call leaves 0.5 seconds,
// and the second brings the timer to exactly zero, which already counts as run out.
TEST(HudTimers, MessageClearsWhenItsTimeRunsOut) {
    std::string message = "Power activated!";
    float timer = 2.0f;
    countDownHudMessage(message, timer, 1.5f);
    EXPECT_EQ(message, "Power activated!");
    countDownHudMessage(message, timer, 0.5f);
    EXPECT_EQ(message, "");
    EXPECT_FLOAT_EQ(timer, 0.0f);
    // The spent timer stays as it is; a message set without a timer is not cleared by it.
    message = "stays";
    countDownHudMessage(message, timer, 1.0f);
    EXPECT_EQ(message, "stays");
    EXPECT_FLOAT_EQ(timer, 0.0f);
}

}  // namespace
