// The log the real game leaves beside its console.
#include "core/GameVersion.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Shared by both tests; each adds its own --filename, quoted for the shell because the temporary
// path may hold spaces.
const char* const kHeadless = "--run_headless --window_size 64x64 --fixed_dt 0.1";

// Works on a copy, so the caller's lines keep the order that the later checks depend on.
std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(Headless, LogHoldsItsHeaderAndEveryConsoleLineAndKeepsThePreviousRun) {
    TempDir dir;
    // Keeps the log inside the temporary folder. Both runs get the same value, since the second
    // has to find the first one's log.
    const std::string env = "XDG_STATE_HOME='" + (dir.path() / "state").string() + "'";
    const std::filesystem::path log = dir.path() / "state/vesk-gloamer/vesk-gloamer.log";
    GameProcess first = runGameProcess(dir.path() / "first", std::string(kHeadless) + " --filename '" +
                                                                 (dir.path() / "first_frame").string() + "'",
                                       env);
    ASSERT_EQ(first.status, 0) << slurpFile(first.folder / "stderr.txt");
    const std::string firstLog = slurpFile(log);
    const std::vector<std::string> lines = splitLines(firstLog);
    // Three header lines and at least one more; the iterator offset and body.back() below rely on
    // it.
    ASSERT_GE(lines.size(), 4u) << firstLog;
    EXPECT_EQ(lines[0], std::string("Vesk Gloamer ") + kGameVersion);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(lines[1].rfind("GL renderer: ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(", OpenGL 4."), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("Render quality: ", 0), 0u) << lines[2];
    // The console prints this line too, so the log holds it twice: once in the header and once
    // among the console's lines.
    EXPECT_TRUE(hasLine(first.out, lines[2])) << "the quality line the console printed";
    // After the header: exactly the console's lines, both streams, each stream in its order.
    const std::vector<std::string> body(lines.begin() + 3, lines.end());
    // The two streams were captured apart, so how their lines interleaved is unknown. Sorting both
    // sides compares the content, and the two missingInOrder checks then cover the order within
    // each stream.
    std::vector<std::string> console = first.out;
    console.insert(console.end(), first.err.begin(), first.err.end());
    EXPECT_EQ(sorted(body), sorted(console));
    EXPECT_EQ(missingInOrder(body, first.out), "");
    EXPECT_EQ(missingInOrder(body, first.err), "");
    // The log has to stay open through shutdown to catch this line.
    EXPECT_EQ(body.back(), "Audio system was cleaned up.");
    // The renderer line belongs to the log alone.
    for (const std::string& line : first.out) EXPECT_EQ(line.find("GL renderer"), std::string::npos) << line;

    GameProcess second = runGameProcess(dir.path() / "second", std::string(kHeadless) + " --filename '" +
                                                                   (dir.path() / "second_frame").string() + "'",
                                        env);
    ASSERT_EQ(second.status, 0);
    // The second run moves the old log aside unchanged, under the same name with ".1" added.
    EXPECT_EQ(slurpFile(log.string() + ".1"), firstLog);
    // The new log starts empty: three header lines plus this run's own output, with nothing
    // carried over from the first.
    EXPECT_EQ(splitLines(slurpFile(log)).size(), 3 + second.out.size() + second.err.size());
}

TEST(Headless, WithoutALogTheGameWarnsOnceAndPlaysOn) {
    TempDir dir;
    // A plain file in the folder's place makes creating a subfolder fail with "Not a directory",
    // whatever the user's permissions.
    const auto blocker = dir.write("state", "a file where the state folder should be");
    GameProcess r = runGameProcess(dir.path() / "run",
                                   std::string(kHeadless) + " --filename '" + (dir.path() / "frame").string() + "'",
                                   "XDG_STATE_HOME='" + blocker.string() + "'");
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.front(), "Warning: no log file: cannot create the folder " + blocker.string() +
                                 "/vesk-gloamer: Not a directory");
    // Counts by prefix, so a second warning with another reason would be caught too.
    EXPECT_EQ(std::count_if(r.err.begin(), r.err.end(),
                            [](const std::string& l) { return l.rfind("Warning: no log file", 0) == 0; }),
              1);
    // The captured frame shows that the run went on to its end without a log.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "frame.ppm"));
}

}  // namespace
