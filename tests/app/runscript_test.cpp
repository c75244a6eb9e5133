/*
 * Runs small input scripts through the parser and plays the parsed events back against a recorder
 * instead of a window. Text goes through parseRunScript or loadRunScript to an event list, a
 * RunScriptPlayer takes that list, and dispatchInput delivers what is due to the recorder's
 * callbacks. The player is asked separately for held keys, captures and quitting. The script time
 * passed to the player rises from call to call in these tests. The remaining tests cover refused
 * lines and refused files.
 */
#include "app/RunScript.h"

#include "support/TestSupport.h"
#include "render/gl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// No file is opened here: "walk.txt" is just the name the parser puts in front of its error
// messages.
ScriptParseResult parse(const std::string& text) {
    std::istringstream in(text);
    return parseRunScript(in, "walk.txt");
}

// Records every delivered event as one readable line.
struct Recorder {
    std::vector<std::string> log;
    // The callbacks capture this, so a target must not outlive its Recorder. The tests build a
    // fresh target for each dispatch, and all of them append to the same log.
    ScriptInputTarget target() {
        ScriptInputTarget t;
        // Any action other than GLFW_PRESS is logged as a release, so a key repeat would show up
        // as one too.
        t.key = [this](int key, int action, int mods) {
            log.push_back("key " + std::to_string(key) + (action == GLFW_PRESS ? " press" : " release") +
                          " mods " + std::to_string(mods));
        };
        // The modifier argument is dropped, so these tests say nothing about modifiers on mouse
        // buttons.
        t.mouseButton = [this](int button, int action, int) {
            log.push_back("mouse " + std::to_string(button) + (action == GLFW_PRESS ? " press" : " release"));
        };
        t.cursor = [this](double x, double y) { log.push_back("cursor " + fmt(x) + " " + fmt(y)); };
        t.scroll = [this](double x, double y) { log.push_back("scroll " + fmt(x) + " " + fmt(y)); };
        t.placePlayer = [this](float x, float z) { log.push_back("place " + fmt(x) + " " + fmt(z)); };
        t.setView = [this](float yaw, float pitch) { log.push_back("look " + fmt(yaw) + " " + fmt(pitch)); };
        return t;
    }
    // Default stream output drops trailing zeros, so 120.0 becomes "120" and -12.5 stays "-12.5";
    // std::to_string would give "120.000000" and the expected lines would not match.
    static std::string fmt(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

TEST(RunScript, PlaysEveryVerbInTimeOrderThroughTheTarget) {
    auto parsed = parse(
        "# start the game on Hard\n"
        "2.5 tap 2\n"
        "2.5 press enter   # keypad and main Enter both start\n"
        "3 hold W 1.5\n"
        "3 press LEFT_SHIFT\n"
        "3.2 press g\n"
        "3.5 cursor 120 -40\n"
        "4 mouse right press\n"
        "4 click left\n"
        "4.5 scroll 0 -2\n"
        "4.5 place 23 -10\n"
        "4.5 look 90 -12.5\n"
        "\n"
        "5 capture hard_start\n"
        "6 quit\n");
    ASSERT_EQ(parsed.error, "");
    RunScriptPlayer player(parsed.events);
    Recorder rec;

    // The first events are due at 2.5, so nothing may arrive yet.
    player.dispatchInput(2.4, rec.target());
    EXPECT_TRUE(rec.log.empty());

    // An event at exactly the given time counts as due, so the lines at 2.5 and 3 all fire in this
    // call. The tap of 2 has delivered both press and release, so that key is up again, while
    // Enter, W and Shift stay down.
    player.dispatchInput(3.0, rec.target());
    EXPECT_TRUE(player.keyHeld(GLFW_KEY_W));
    EXPECT_TRUE(player.keyHeld(GLFW_KEY_ENTER));
    EXPECT_FALSE(player.keyHeld(GLFW_KEY_2));
    EXPECT_EQ(player.modifiers(), GLFW_MOD_SHIFT);

    player.dispatchInput(4.4, rec.target());
    // The hold's release (4.5) is not due yet.
    EXPECT_TRUE(player.keyHeld(GLFW_KEY_W));
    // The player keeps the last scripted cursor position, here from the line at 3.5, so it can be
    // asked for after the event was delivered.
    EXPECT_EQ(player.cursorX(), 120);
    EXPECT_EQ(player.cursorY(), -40);
    EXPECT_TRUE(player.takeCaptures(4.4).empty());
    EXPECT_FALSE(player.quitDue(4.4));

    // One late call catches up on everything left, including the release of W. Captures and quit
    // do not go through the target: jumping to 10 leaves the capture at 5 waiting for takeCaptures
    // below.
    player.dispatchInput(10.0, rec.target());
    EXPECT_FALSE(player.keyHeld(GLFW_KEY_W));

    // Order matters as much as content here. Shift is pressed at 3 and never released, so later
    // key lines carry mods 1, the value of GLFW_MOD_SHIFT, and its own press already carries it. A
    // click appears as a press and a release, and right and left are buttons 1 and 0.
    const std::vector<std::string> expected = {
        "key " + std::to_string(GLFW_KEY_2) + " press mods 0",
        "key " + std::to_string(GLFW_KEY_2) + " release mods 0",
        "key " + std::to_string(GLFW_KEY_ENTER) + " press mods 0",
        "key " + std::to_string(GLFW_KEY_W) + " press mods 0",
        "key " + std::to_string(GLFW_KEY_LEFT_SHIFT) + " press mods 1",
        // Shift is held, so G arrives with the shift bit as a window would send it.
        "key " + std::to_string(GLFW_KEY_G) + " press mods 1",
        "cursor 120 -40",
        "mouse 1 press",
        "mouse 0 press",
        "mouse 0 release",
        // The hold of W from 3 for 1.5 s ends at 4.5, before the later lines of that time.
        "key " + std::to_string(GLFW_KEY_W) + " release mods 1",
        "scroll 0 -2",
        "place 23 -10",
        "look 90 -12.5",
    };
    EXPECT_EQ(rec.log, expected);

    EXPECT_EQ(player.takeCaptures(5.0), std::vector<std::string>{"hard_start"});
    EXPECT_TRUE(player.takeCaptures(5.5).empty()) << "each capture is taken once";
    EXPECT_TRUE(player.quitDue(6.0));
    EXPECT_TRUE(player.finished());
}

TEST(RunScript, EventsFireOnlyWhenTheirTimeHasCome) {
    auto parsed = parse("1 press A\n1 release A\n2 press D\n");
    ASSERT_EQ(parsed.error, "");
    RunScriptPlayer player(parsed.events);
    Recorder rec;
    player.dispatchInput(0.999, rec.target());
    EXPECT_TRUE(rec.log.empty());
    // Press and release of A share the time 1, and both must arrive in the same dispatch, or a
    // quick tap would be stretched over two calls.
    player.dispatchInput(1.0, rec.target());
    EXPECT_EQ(rec.log.size(), 2u);
    EXPECT_FALSE(player.finished());
    // Moving on to 1.5 must not deliver the two events again, and D is not due before 2.
    player.dispatchInput(1.5, rec.target());
    EXPECT_EQ(rec.log.size(), 2u);
    EXPECT_FALSE(player.keyHeld(GLFW_KEY_D));
    player.dispatchInput(2.0, rec.target());
    EXPECT_TRUE(player.keyHeld(GLFW_KEY_D));
    EXPECT_TRUE(player.finished());
}

TEST(RunScript, RefusesMalformedLinesNamingFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"1 press W\n\n2 jump\n", "walk.txt:3: unknown verb 'jump'"},
        {"1 cursor 10 abc\n", "walk.txt:1: bad number 'abc'"},
        {"1 cursor 10 nan\n", "walk.txt:1: bad number 'nan'"},
        // Numbers that would overflow the conversion to whole pixels, a float or a terrain point.
        {"1 cursor 3000000000 0\n", "walk.txt:1: 'cursor' value 3000000000 is outside -1000000 to 1000000"},
        {"1 scroll 0 -1e300\n", "walk.txt:1: 'scroll' value -1e300 is outside -1000000 to 1000000"},
        {"1 place 1e30 1e30\n", "walk.txt:1: 'place' value 1e30 is outside -100 to 100"},
        {"1 place 0 100.5\n", "walk.txt:1: 'place' value 100.5 is outside -100 to 100"},
        {"1 look 1e40 0\n", "walk.txt:1: 'look' value 1e40 is outside -36000 to 36000"},
        {"x press W\n", "walk.txt:1: bad time 'x'"},
        {"-1 press W\n", "walk.txt:1: negative time '-1'"},
        {"2 press W\n# fine\n1.5 release W\n", "walk.txt:3: time 1.5 is earlier than the line before"},
        {"1\n", "walk.txt:1: missing verb after the time"},
        {"1 press WALK\n", "walk.txt:1: unknown key 'WALK'"},
        {"1 hold W\n", "walk.txt:1: 'hold' takes 2 arguments, got 1"},
        {"1 hold W -2\n", "walk.txt:1: negative duration '-2'"},
        {"1 quit now\n", "walk.txt:1: 'quit' takes 0 arguments, got 1"},
        {"1 mouse left down\n", "walk.txt:1: expected press or release, got 'down'"},
        {"1 click thumb\n", "walk.txt:1: unknown mouse button 'thumb'"},
        {"1 capture ../../etc/x\n",
         "walk.txt:1: capture name '../../etc/x' may hold only letters, digits, '_', '-' and '.'"},
    };
    for (const auto& c : cases) {
        auto parsed = parse(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // A refused script yields no events at all, not even those of good lines before the bad
        // one, such as "1 press W" in the first row.
        EXPECT_TRUE(parsed.events.empty()) << c.text;
    }
}

TEST(RunScript, LoadsFromFileAndRefusesAMissingOne) {
    TempDir dir;
    // One tap line becomes two events, a press and a release, hence the size of 2 below.
    auto path = dir.write("ok.txt", "0.5 tap ESCAPE\n").string();
    auto loaded = loadRunScript(path);
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.events.size(), 2u);

    auto missing = loadRunScript((dir.path() / "nope.txt").string());
    EXPECT_EQ(missing.error, (dir.path() / "nope.txt").string() + ":0: cannot open the script");
}

// A folder used to read as an empty script and /dev/zero as one that never ends; a file beyond the
// cap is refused by its size before it is read.
TEST(RunScript, RefusesWhatIsNotAScriptFile) {
    TempDir dir;
    const std::string big = (dir.path() / "big.txt").string();
    {
        // The stream lives in its own block so that it is flushed and closed before the file's
        // size is taken.
        std::ofstream out(big);
        const std::string line = "0 tap W\n";
        // Each line is valid and 8 bytes long, so size is the sole reason for refusal. With the
        // cap of 4194304, n runs from 0 up to and including the cap, which writes 524289 lines or
        // 4194312 bytes, one line too many.
        for (std::size_t n = 0; n <= kMaxScriptBytes; n += line.size()) out << line;
    }
    const std::string bigSize = std::to_string(std::filesystem::file_size(big));
    const std::string folder = dir.path().string();
    const struct {
        std::string path, error;
    } cases[] = {
        {folder, folder + ":0: not a regular file"},
        {"/dev/zero", "/dev/zero:0: not a regular file"},
        {big, big + ":0: " + bigSize + " bytes, more than a script may hold (4194304)"},
    };
    for (const auto& c : cases) {
        ScriptParseResult r = loadRunScript(c.path);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.events.empty());
    }
}

}  // namespace
