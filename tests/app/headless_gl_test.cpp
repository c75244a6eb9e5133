// End-to-end runs of the real executable from the repository root.
#include "app/CommandLineOptions.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the game with empty standard input; `env` prefixes the command (e.g. "env -u DISPLAY").
GameProcess runGame(const std::string& args, const TempDir& dir, const std::string& env = "") {
    return runGameProcess(dir.path() / "run", args, env);
}

// Also replaces the camera and renderer files: only the named (missing) files are looked for.
TEST(Headless, RunWritesTheFirstFrameAndExitsZero) {
    TempDir dir;
    std::string base = (dir.path() / "frame").string();
    GameProcess r = runGame("--run_headless --filename '" + base +
                            "' --init_camera missing_camera.ini --init_renderer missing_renderer.ini",
                        dir);
    ASSERT_EQ(r.status, 0);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.front(), ":::::: WELCOME TO VESK GLOAMER ::::::");
    EXPECT_TRUE(hasLine(r.out, "ERROR: Failed to load 'missing_camera.ini'. Using default values instead."));
    EXPECT_TRUE(hasLine(r.out, "ERROR: Failed to load 'missing_renderer.ini'. Using default values instead."));
    for (const std::string& line : r.out) EXPECT_EQ(line.find("window.ini"), std::string::npos) << line;

    std::string ppm = slurpFile(base + ".ppm");
    const std::string header = "P3\n800 800\n255\n";
    ASSERT_EQ(ppm.substr(0, header.size()), header);
    // 800 rows of 800 twelve-character pixels, each row with its line end.
    EXPECT_EQ(ppm.size(), header.size() + 800u * (800u * 12u + 1u));
    // The first frame shows the loading picture, not just the clear colour: its pale title.
    std::istringstream pixels(ppm.substr(header.size()));
    int red = 0, green = 0, blue = 0, pale = 0;
    while (pixels >> red >> green >> blue)
        if (red > 150 && green > 140 && blue > 110) ++pale;
    EXPECT_GT(pale, 2000);
}

TEST(Headless, UnwritableScreenshotFailsTheRun) {
    TempDir dir;
    std::string base = (dir.path() / "missing/frame").string();
    GameProcess r = runGame("--run_headless --filename '" + base + "'", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(hasLine(r.err, "Failed to write screenshot '" + base + ".ppm'"));
}

// A capture is what the run is for: one that cannot be written ends the run with status 1.
TEST(Headless, UnwritableCaptureFailsTheRun) {
    TempDir dir;
    const std::string base = (dir.path() / "missing/run").string();
    GameProcess r = runGame("--window_size 64x64 --fixed_dt 0.1 --capture_at 0 --quit_after 5 --filename '" + base +
                                "'",
                            dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(hasLine(r.err, "Failed to write screenshot '" + base + "_t0.ppm'"));
    for (const std::string& line : r.out) EXPECT_EQ(line.find("Captured frame"), std::string::npos) << line;
}

// Without a display GLFW cannot start: the error exit must not wait forever on an empty stdin.
TEST(Headless, StartupFailureExitsOneWithoutHanging) {
    TempDir dir;
    GameProcess r = runGame("--run_headless --filename '" + (dir.path() / "x").string() + "'", dir,
                    "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 1);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), "ERROR: Failed to init GLFW");
    // What start-up had built is released first: the audio device is closed, not left to the exit.
    for (const std::string& line : r.err) EXPECT_EQ(line.find("not closed"), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.ppm"));
}

TEST(Headless, HelpPrintsTheOptionsAndExitsZeroWithoutStarting) {
    TempDir dir;
    for (const char* flag : {"--help", "--seed 7 -h"}) {
        SCOPED_TRACE(flag);
        GameProcess r = runGame(flag, dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, usageLines());
        EXPECT_TRUE(r.err.empty());
    }
}

// An absolute settings path names one file (no ambiguity report, no wait for a key), and a camera
// value the view cannot use is named in a warning and replaced by its default.
TEST(Headless, AbsoluteSettingsPathAndUnusableCameraValue) {
    TempDir dir;
    const std::string camera = dir.write("camera.ini", "[camera]\nfov = 0\n").string();
    GameProcess r = runGame("--run_headless --filename '" + (dir.path() / "frame").string() + "' --init_camera '" +
                            camera + "'",
                        dir);
    EXPECT_EQ(r.status, 0);
    for (const std::string& line : r.out) EXPECT_EQ(line.find("Ambiguous"), std::string::npos) << line;
    EXPECT_TRUE(hasLine(r.err, "Warning: [camera] fov = 0 in '" + camera +
                                    "' is not usable (expected degrees above 0 and below 180); using 60"));
}

}  // namespace
