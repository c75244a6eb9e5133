// End-to-end runs of the real executable from the repository root.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace {

struct GameRun {
    int status = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game with empty standard input; `env` prefixes the command (e.g. "env -u DISPLAY").
GameRun runGame(const std::string& args, const TempDir& dir, const std::string& env = "") {
    std::string out = (dir.path() / "stdout.txt").string();
    std::string err = (dir.path() / "stderr.txt").string();
    std::string cmd = "cd '" + sourceDir().string() + "' && ALSOFT_DRIVERS=null " + env + " '" VG_EXECUTABLE "' " +
                      args + " </dev/null >'" + out + "' 2>'" + err + "'";
    int raw = std::system(cmd.c_str());
    GameRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = splitLines(slurp(out));
    r.err = splitLines(slurp(err));
    return r;
}

TEST(Headless, RunWritesTheFirstFrameAndExitsZero) {
    TempDir dir;
    std::string base = (dir.path() / "frame").string();
    GameRun r = runGame("--run_headless --filename '" + base + "'", dir);
    ASSERT_EQ(r.status, 0);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.front(), ":::::: WELCOME TO VESK GLOAMER ::::::");

    std::string ppm = slurp(base + ".ppm");
    const std::string header = "P3\n800 800\n255\n";
    ASSERT_EQ(ppm.substr(0, header.size()), header);
    // 800 rows of 800 twelve-character pixels, each row with its line end.
    EXPECT_EQ(ppm.size(), header.size() + 800u * (800u * 12u + 1u));
}

TEST(Headless, UnwritableScreenshotFailsTheRun) {
    TempDir dir;
    std::string base = (dir.path() / "missing/frame").string();
    GameRun r = runGame("--run_headless --filename '" + base + "'", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(std::find(r.err.begin(), r.err.end(), "Failed to write screenshot '" + base + ".ppm'"), r.err.end());
}

// Without a display GLFW cannot start: the error exit must not wait forever on an empty stdin.
TEST(Headless, StartupFailureExitsOneWithoutHanging) {
    TempDir dir;
    GameRun r = runGame("--run_headless --filename '" + (dir.path() / "x").string() + "'", dir,
                    "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.status, 1);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), "ERROR: Failed to init GLFW");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.ppm"));
}

}  // namespace
