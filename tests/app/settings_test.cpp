/*
 * Checks how ini text becomes typed values and how those become the startup settings. Settings
 * holds the parsed entries and answers lookups with a fallback, and readStartupSettings takes the
 * window, camera and renderer settings in that order, checks ranges and warns about what it
 * replaces. The tests feed text directly through Settings::fromText or load files, with
 * ConsoleCapture catching both output streams. Most of the checks are tables whose rows hold the
 * input, the expected values and the exact warning.
 */
#include "app/Settings.h"
#include "app/StartupSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One lookup: the ini text, the section and name to ask for, the getter to use, and the answer as
// text, so that rows of different types fit in a single table.
struct Case {
    const char* text;
    const char* section;
    const char* name;
    enum Kind { Int, Real, Bool, Str } kind;
    const char* expected;  // printed value of the lookup
};

// The fallbacks 800, 60.0, false and "VeskGloamer" double as markers: a row that expects one of
// them shows that the entry was missing or unreadable. For booleans the marker cannot be told from
// a real false. std::to_string prints a double with six decimals, so 75.5 is expected as
// "75.500000".
std::string lookup(const Settings& s, const Case& c) {
    switch (c.kind) {
        case Case::Int: return std::to_string(s.getInteger(c.section, c.name, 800));
        case Case::Real: return std::to_string(s.getReal(c.section, c.name, 60.0));
        case Case::Bool: return s.getBoolean(c.section, c.name, false) ? "true" : "false";
        case Case::Str: return s.getString(c.section, c.name, "VeskGloamer");
    }
    // Reached just when kind holds none of the four enumerators; it gives every path a return
    // value.
    return "";
}

TEST(Settings, LookupRules) {
    // Numbers are read from the front and trailing text is ignored, so "1024px" gives 1024 while
    // "px1024" has no leading number and falls back. The prefix picks the base: 0x400 is 1024 and
    // 010 is octal 8. Names match without regard to case. A repeated name or an indented
    // continuation line is joined to the earlier value with a newline, and a semicolon starts a
    // comment only after a space. An empty title is a value, so the fallback is not used.
    const Case cases[] = {
        {"[window]\nwidth = 1024px\n", "window", "width", Case::Int, "1024"},
        {"[window]\nwidth = px1024\n", "window", "width", Case::Int, "800"},
        {"[window]\nwidth = 0x400\n", "window", "width", Case::Int, "1024"},
        {"[window]\nwidth = 010\n", "window", "width", Case::Int, "8"},
        {"[window]\nwidth =   -12\n", "window", "width", Case::Int, "-12"},
        {"[window]\n", "window", "width", Case::Int, "800"},
        {"[camera]\nfov = 75.5deg\n", "camera", "fov", Case::Real, "75.500000"},
        {"[camera]\nfov = wide\n", "camera", "fov", Case::Real, "60.000000"},
        {"[window]\nfullscreen = Yes\n", "window", "fullscreen", Case::Bool, "true"},
        {"[window]\nfullscreen = ON\n", "window", "fullscreen", Case::Bool, "true"},
        {"[window]\nfullscreen = y\n", "window", "fullscreen", Case::Bool, "false"},
        {"[Window]\nWidth = 640\n", "window", "width", Case::Int, "640"},
        {"[window]\nwidth = 640\n", "WINDOW", "WIDTH", Case::Int, "640"},
        {"[window]\ntitle = a\ntitle = b\n", "window", "title", Case::Str, "a\nb"},
        {"[window]\ntitle = first\n  second\n", "window", "title", Case::Str, "first\nsecond"},
        {"[window]\ntitle = my game  ; comment\n", "window", "title", Case::Str, "my game"},
        {"[window]\ntitle = my;game\n", "window", "title", Case::Str, "my;game"},
        {"[window]\ntitle : Colon Form\n", "window", "title", Case::Str, "Colon Form"},
        {"[window]\ntitle =\n", "window", "title", Case::Str, ""},
        {"\xEF\xBB\xBF[window]\ntitle = bom\n", "window", "title", Case::Str, "bom"},
        {"# note\n; note\n[window]\ntitle = Kept Case\n", "window", "title", Case::Str, "Kept Case"},
        // Entries before any section are stored under the empty section and never looked up.
        {"fov = 90\n[camera]\n", "camera", "fov", Case::Real, "60.000000"},
    };
    for (const Case& c : cases) {
        Settings s = Settings::fromText(c.text);
        EXPECT_EQ(lookup(s, c), c.expected) << "text: " << c.text;
        // 0 means that every line could be parsed. That holds for the rows that fall back too: a
        // value of the wrong type is no parse error.
        EXPECT_EQ(s.parseError(), 0) << "text: " << c.text;
    }
}

TEST(Settings, BadLineIsRecordedAndParsingGoesOn) {
    Settings s = Settings::fromText("[window]\nwidth = 640\nthis line has no separator\n[broken\nheight = 480\n");
    EXPECT_EQ(s.parseError(), 3);
    EXPECT_EQ(s.getInteger("window", "width", 800), 640);
    EXPECT_EQ(s.getInteger("window", "height", 800), 480);
}

TEST(Settings, MissingFileWarnsOnceAndUsesDefaults) {
    ConsoleCapture console;
    Settings s("assets/settings/no_such_file.ini");
    // -1 marks a file that could not be opened, as opposed to a line number for a bad line.
    EXPECT_EQ(s.parseError(), -1);
    // This message goes to standard output, unlike the warnings about lines and values further
    // down, which go to the error stream.
    EXPECT_EQ(console.outLines(),
              std::vector<std::string>{
                  "ERROR: Failed to load 'assets/settings/no_such_file.ini'. Using default values instead."});
    EXPECT_EQ(console.err(), "");

    // The same empty settings stand in for window, camera and renderer, so each field below shows
    // its built-in default. The tables further down rely on the same numbers: 800 by 800, 60
    // degrees, near 0.1 and far 100.
    StartupSettings d = readStartupSettings(s, s, s);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 800);
    EXPECT_EQ(d.title, "VeskGloamer");
    EXPECT_FLOAT_EQ(d.fov, 60.0f);
    EXPECT_FLOAT_EQ(d.nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(d.farPlane, 100.0f);
    EXPECT_TRUE(d.depthTest);
    EXPECT_FALSE(d.backfaceCulling);
}

// The shipped files are found by the upward search from the test executable and parse cleanly.
TEST(Settings, ShippedFilesParse) {
    // A file that was not found would print its message to standard output, so the check for empty
    // output after the loop catches that as well.
    ConsoleCapture console;
    for (const char* name : {"assets/settings/window.ini", "assets/settings/camera.ini", "assets/settings/renderer.ini"}) {
        Settings s(name);
        EXPECT_EQ(s.parseError(), 0) << name;
    }
    EXPECT_EQ(console.out(), "");
    StartupSettings d = readStartupSettings(Settings("assets/settings/window.ini"), Settings("assets/settings/camera.ini"),
                                            Settings("assets/settings/renderer.ini"));
    // Only relations are checked, not exact numbers, so the shipped values can be tuned without
    // touching this test.
    EXPECT_GT(d.width, 0);
    EXPECT_GT(d.height, 0);
    EXPECT_LT(d.nearPlane, d.farPlane);
}

// Values the window, the GL or the cameras cannot use: a warning naming the entry, then the default.
TEST(Settings, UnusableWindowAndCameraValuesFallBackWithAWarning) {
    // A value that is unusable by itself is replaced alone: near = 0 becomes 0.1 and far keeps its
    // own value. When near and far do not fit together, or far is beyond 1000000, both go back to
    // 0.1 and 100, because mixing one given value with one default could give another bad pair.
    // The ratio limit of 100000 is inclusive: 50000 / 0.5 is exactly 100000 and passes, 50001 /
    // 0.5 is 100002 and does not. With far left at 100, near must be at least 100 / 100000 =
    // 0.001, which is why 0.0000001 is refused.
    struct Case {
        const char* window;
        const char* camera;
        int width, height;
        float fov, nearPlane, farPlane;
        // When the pair is at fault the warning names the entry that was given: near = 200 against
        // the default far blames near, while near = 5 with far = 2 blames far.
        const char* warning;  // empty: no warning
    } cases[] = {
        {"width = 1024\nheight = 16384", "fov = 90\nnear = 0.5\nfar = 500", 1024, 16384, 90, 0.5f, 500, ""},
        {"width = -640", "", 800, 800, 60, 0.1f, 100,
         "Warning: [window] width = -640 is not usable (expected 1 to 16384 pixels); using 800"},
        {"height = 100000", "", 800, 800, 60, 0.1f, 100,
         "Warning: [window] height = 100000 is not usable (expected 1 to 16384 pixels); using 800"},
        {"width = 0", "", 800, 800, 60, 0.1f, 100,
         "Warning: [window] width = 0 is not usable (expected 1 to 16384 pixels); using 800"},
        {"", "fov = 0", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] fov = 0 is not usable (expected degrees above 0 and below 180); using 60"},
        {"", "fov = 180", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] fov = 180 is not usable (expected degrees above 0 and below 180); using 60"},
        {"", "fov = nan", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] fov = nan is not usable (expected degrees above 0 and below 180); using 60"},
        {"", "near = 0", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] near = 0 is not usable (expected a distance above 0); using 0.1"},
        // Above 0 as a double, 0 as the float the cameras use.
        {"", "near = 1e-50", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] near = 1e-50 is not usable (expected a distance above 0); using 0.1"},
        {"", "far = inf", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] far = inf is not usable (expected a distance above near); using 100"},
        {"", "near = 5\nfar = 2", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] far = 2 is not usable (expected a distance above near); using near 0.1 and far 100"},
        {"", "near = 200", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] near = 200 is not usable (expected a distance below far); using near 0.1 and far 100"},
        {"", "yaw = -nan", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] yaw = -nan is not usable (expected a finite angle in radians); using 0"},
        // Above 0, yet the projection's scale overflows and nothing is drawn.
        {"", "fov = 1e-44", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] fov = 1e-44 is not usable (expected at least 1 degree); using 60"},
        {"", "fov = 0.9", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] fov = 0.9 is not usable (expected at least 1 degree); using 60"},
        {"", "fov = 1\nnear = 0.001\nfar = 100", 800, 800, 1, 0.001f, 100, ""},
        // Far beyond what a 24-bit depth buffer resolves: the ratio is the limit, 100000.
        {"", "near = 1\nfar = 3e38", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] far = 3e38 is not usable (expected a distance up to 1000000); using near 0.1 and far 100"},
        {"", "near = 0.5\nfar = 50000", 800, 800, 60, 0.5f, 50000, ""},
        {"", "near = 0.5\nfar = 50001", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] far = 50001 is not usable (expected at most 100000 times near); using near 0.1 and far 100"},
        {"", "near = 0.0000001", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] near = 0.0000001 is not usable (expected at least far / 100000); using near 0.1 and far 100"},
        // Each value alone is fine; their product overflows the projection.
        {"", "near = 1e30\nfar = 1e31", 800, 800, 60, 0.1f, 100,
         "Warning: [camera] far = 1e31 is not usable (expected a distance up to 1000000); using near 0.1 and far 100"},
    };
    for (const Case& c : cases) {
        // Names both input texts in any failure, since the checks below do not say which row they
        // belong to.
        SCOPED_TRACE(std::string(c.window) + " / " + c.camera);
        // A new capture for each row keeps the output of one row out of the next.
        ConsoleCapture console;
        // The section header is added here, so a row lists just its entries, and an empty string
        // leaves a section without entries, which gives defaults and no warning.
        StartupSettings s = readStartupSettings(Settings::fromText(std::string("[window]\n") + c.window),
                                                Settings::fromText(std::string("[camera]\n") + c.camera),
                                                Settings::fromText(""));
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_FLOAT_EQ(s.fov, c.fov);
        EXPECT_FLOAT_EQ(s.nearPlane, c.nearPlane);
        EXPECT_FLOAT_EQ(s.farPlane, c.farPlane);
        // Yaw has no column of its own. The row with -nan relies on this check and on the warning
        // text, which says that 0 is used.
        EXPECT_TRUE(std::isfinite(s.orbitYaw));
        // A row with a warning must produce exactly that one line, so a bad near and far pair may
        // not be reported twice.
        if (*c.warning) EXPECT_EQ(console.errLines(), std::vector<std::string>{c.warning});
        else EXPECT_EQ(console.err(), "");
        EXPECT_EQ(console.out(), "");
    }
}

// A line inih cannot read is named with its file; the lines before and after it still apply.
TEST(Settings, UnreadableLineIsNamedAndTheOtherLinesApply) {
    TempDir dir;
    // The bad lines are 3 and 4, with a usable entry on either side of them.
    const std::string path =
        dir.write("cam.ini", "[camera]\nfov = 70\nthis line has no separator\n[broken\nfar = 50\n").string();
    ConsoleCapture console;
    Settings s(path);
    EXPECT_EQ(s.parseError(), 3);
    EXPECT_EQ(console.errLines(),
              std::vector<std::string>{"Warning: line 3 of '" + path +
                                       "' could not be read as a section, an entry or a comment; the other lines are used"});
    EXPECT_EQ(console.out(), "");
    // far stands after "[broken" and still arrives, because the section stays [camera]. The window
    // and renderer parts are empty, so they take their defaults.
    const StartupSettings d = readStartupSettings(Settings::fromText(""), s, Settings::fromText(""));
    EXPECT_FLOAT_EQ(d.fov, 70.0f);
    EXPECT_FLOAT_EQ(d.farPlane, 50.0f);
}

TEST(Settings, WarningsNameTheFileTheValueCameFrom) {
    TempDir dir;
    ConsoleCapture console;
    const std::string path = dir.write("cam.ini", "[camera]\nfov = -5\n").string();
    // The camera settings come from a file this time, so the warning gains "in" and the path after
    // the value. The rows built from plain text above have no path to name.
    StartupSettings s = readStartupSettings(Settings::fromText(""), Settings(path), Settings::fromText(""));
    EXPECT_FLOAT_EQ(s.fov, 60.0f);
    EXPECT_EQ(console.errLines(),
              std::vector<std::string>{"Warning: [camera] fov = -5 in '" + path +
                                       "' is not usable (expected degrees above 0 and below 180); using 60"});
}

}  // namespace

TEST(Settings, RenderQualityKeysAreReadOrLeftToTheQuality) {
    // Samples and scale are optional in the result, and -1 in a row stands for an empty one. Zero
    // could not serve as that mark, because samples = 0 is a valid choice. It also means that
    // "many" must be refused instead of being read as 0. The quality word is matched without
    // regard to case, as LOW shows.
    struct Case {
        const char* renderer;
        RenderQuality quality;
        int samples;      // -1: left to the quality
        float renderScale;  // -1: left to the quality
        const char* warning;
        // These two have defaults so that rows which do not touch them can end at the warning.
        // They come last because the rows fill the fields in order.
        bool autoRenderScale = false;
        float targetFps = 60.0f;
    } cases[] = {
        {"", RenderQuality::Auto, -1, -1, ""},
        {"quality = LOW\nsamples = 2\nrender_scale = 0.75", RenderQuality::Low, 2, 0.75f, ""},
        {"quality = high\nsamples = 0\nrender_scale = 0.25", RenderQuality::High, 0, 0.25f, ""},
        {"quality = ultra", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] quality = ultra is not usable (expected auto, low or high); using auto"},
        {"samples = 3", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] samples = 3 is not usable (expected 0, 2 or 4); using the quality's"},
        {"samples = many", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] samples = many is not usable (expected 0, 2 or 4); using the quality's"},
        {"render_scale = 0.1", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] render_scale = 0.1 is not usable (expected auto or 0.25 to 1); using the quality's"},
        {"render_scale = nan", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] render_scale = nan is not usable (expected auto or 0.25 to 1); using the quality's"},
        {"quality = high\nrender_scale = Auto\ntarget_fps = 30", RenderQuality::High, -1, -1, "", true, 30.0f},
        {"render_scale = automatic", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] render_scale = automatic is not usable (expected auto or 0.25 to 1); using the quality's"},
        {"target_fps = 5", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] target_fps = 5 is not usable (expected 10 to 500 frames a second); using 60"},
        {"target_fps = fast", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] target_fps = fast is not usable (expected 10 to 500 frames a second); using 60"},
        {"target_fps = inf", RenderQuality::Auto, -1, -1,
         "Warning: [renderer] target_fps = inf is not usable (expected 10 to 500 frames a second); using 60"},
    };
    // An automatic scale sets its own flag and leaves renderScale empty, so the row with "Auto"
    // expects -1 together with true. The word has to match in full: "automatic" is refused, and
    // the flag stays false. A refused target_fps goes back to 60, while refused samples or scale
    // go back to empty and leave the choice to the quality.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderer);
        ConsoleCapture console;
        StartupSettings s = readStartupSettings(Settings::fromText(""), Settings::fromText(""),
                                                Settings::fromText(std::string("[renderer]\n") + c.renderer));
        EXPECT_EQ(s.render.quality, c.quality);
        // value_or turns an empty optional into the -1 used in the table, so one comparison covers
        // both the given and the absent case.
        EXPECT_EQ(s.render.samples.value_or(-1), c.samples);
        EXPECT_FLOAT_EQ(s.render.renderScale.value_or(-1.0f), c.renderScale);
        EXPECT_EQ(s.render.autoRenderScale, c.autoRenderScale);
        EXPECT_FLOAT_EQ(s.render.targetFps, c.targetFps);
        if (*c.warning) EXPECT_EQ(console.errLines(), std::vector<std::string>{c.warning});
        else EXPECT_EQ(console.err(), "");
    }
}
