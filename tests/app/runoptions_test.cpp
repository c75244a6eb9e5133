/*
 * Feeds hand-built argument lists to parseRunOptions and checks the options or the error it
 * returns. parseArgs puts a program name in front, so a test lists just the options. One test
 * reads a full command line and then a plain one; the other walks a table of bad values. The whole
 * error text is compared, so rewording a message in the parser means changing it here too.
 */
#include "app/RunOptions.h"

#include <gtest/gtest.h>

namespace {

// The list is taken by value, so the insertion stays in this copy. The program name fills index 0
// as in a real argv, but no null pointer follows the last entry: the parser has to stop by the
// count.
RunOptionsResult parseArgs(std::vector<const char*> args) {
    args.insert(args.begin(), "vesk-gloamer");
    return parseRunOptions(static_cast<int>(args.size()), args.data());
}

TEST(RunOptions, ReadsEveryOptionBesideTheFrameworkOnes) {
    // The framework's options are mixed in and must not be reported as errors. The seed is 2^32 -
    // 1, the largest value accepted.
    auto r = parseArgs({"--run_headless", "--seed", "4294967295", "--filename", "out/a", "--fixed_dt",
                        "0.0166667", "--script", "walk.txt", "--capture_at", "2.5", "--capture_at", "3",
                        "--quit_after", "20", "--frame_stats", "--init_camera", "cam.ini", "--window_size", "320x240"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_FLOAT_EQ(*r.options.fixedFrameTime, 0.0166667f);
    EXPECT_EQ(r.options.scriptPath, "walk.txt");
    // A repeated --capture_at adds a time instead of replacing the one before.
    EXPECT_EQ(r.options.captureTimes, (std::vector<double>{2.5, 3}));
    EXPECT_EQ(r.options.quitAfter, 20.0);
    EXPECT_TRUE(r.options.frameStats);
    EXPECT_EQ(r.options.windowWidth, 320);
    EXPECT_EQ(r.options.windowHeight, 240);

    // Without the new options nothing changes.
    auto plain = parseArgs({"--run_headless", "--filename", "shot"});
    ASSERT_EQ(plain.error, "");
    EXPECT_FALSE(plain.options.seed);
    // The field is dereferenced above, so this tests that it holds no value, not that the value is
    // 0.
    EXPECT_FALSE(plain.options.fixedFrameTime);
    EXPECT_EQ(plain.options.scriptPath, "");
    EXPECT_TRUE(plain.options.captureTimes.empty());
    EXPECT_FALSE(plain.options.quitAfter);
    EXPECT_FALSE(plain.options.frameStats);
    // Width 0 means no size was asked for. It cannot clash with a given size, because
    // --window_size takes 1 to 16384.
    EXPECT_EQ(plain.options.windowWidth, 0);
}

TEST(RunOptions, RefusesBadValues) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--seed", "-1"}, "Invalid value for --seed: \"-1\" (expected a whole number from 0 to 4294967295)"},
        {{"--seed", "4294967296"},
         "Invalid value for --seed: \"4294967296\" (expected a whole number from 0 to 4294967295)"},
        {{"--seed", "12abc"}, "Invalid value for --seed: \"12abc\" (expected a whole number from 0 to 4294967295)"},
        {{"--fixed_dt", "0"}, "Invalid value for --fixed_dt: \"0\" (expected seconds from 0.0001 to 1)"},
        {{"--fixed_dt", "inf"}, "Invalid value for --fixed_dt: \"inf\" (expected seconds from 0.0001 to 1)"},
        // Above 0 as a double, but 0 as the float every frame adds: the run would never end.
        {{"--fixed_dt", "1e-50"}, "Invalid value for --fixed_dt: \"1e-50\" (expected seconds from 0.0001 to 1)"},
        {{"--fixed_dt", "0.00001"}, "Invalid value for --fixed_dt: \"0.00001\" (expected seconds from 0.0001 to 1)"},
        {{"--fixed_dt", "1.0000001"}, "Invalid value for --fixed_dt: \"1.0000001\" (expected seconds from 0.0001 to 1)"},
        {{"--capture_at", "-0.5"}, "Invalid value for --capture_at: \"-0.5\" (expected seconds, 0 or more)"},
        {{"--quit_after", "soon"}, "Invalid value for --quit_after: \"soon\" (expected seconds, 0 or more)"},
        {{"--run_headless", "--script"}, "Missing value for --script"},
        {{"--window_size", "320"}, "Invalid value for --window_size: \"320\" (expected WIDTHxHEIGHT, each from 1 to 16384)"},
        {{"--window_size", "0x240"}, "Invalid value for --window_size: \"0x240\" (expected WIDTHxHEIGHT, each from 1 to 16384)"},
        {{"--window_size", "320x-2"}, "Invalid value for --window_size: \"320x-2\" (expected WIDTHxHEIGHT, each from 1 to 16384)"},
        {{"--window_size", "99999x9"}, "Invalid value for --window_size: \"99999x9\" (expected WIDTHxHEIGHT, each from 1 to 16384)"},
    };
    // args[0] labels a failing row; for the missing script value that label is --run_headless.
    for (const auto& c : cases) EXPECT_EQ(parseArgs(c.args).error, c.error) << c.args[0];
}

}  // namespace
