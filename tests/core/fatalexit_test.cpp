#include "core/FatalExit.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The exit waits for a key: the child gets an empty standard input.
void emptyStdin() { (void)std::freopen("/dev/null", "r", stdin); }

TEST(FatalExitDeathTest, RunsTheReleaseOnceThenEndsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            emptyStdin();
            setFatalExitRelease([] { std::fputs("released\n", stderr); });
            fatalExit();
        },
        testing::ExitedWithCode(1), "^released\n$");
    // A failure inside the release (a shader the way down builds, say) ends the process without
    // running the release again.
    EXPECT_EXIT(
        {
            emptyStdin();
            setFatalExitRelease([] {
                std::fputs("released\n", stderr);
                fatalExit();
            });
            fatalExit();
        },
        testing::ExitedWithCode(1), "^released\n$");
    // Without a release (tests, tools) it only ends the process.
    EXPECT_EXIT(
        {
            emptyStdin();
            setFatalExitRelease([] { std::fputs("released\n", stderr); });
            setFatalExitRelease(nullptr);
            fatalExit();
        },
        testing::ExitedWithCode(1), "^$");
}

}  // namespace
