/*
 * Checks the log file from opening to closing against real files in a temporary folder, along with
 * its default path and the line a fatal signal leaves. The log is process-wide state behind free
 * functions, so the fixture closes it after each of its tests. Lines logged after openLogFile are
 * expected below the header, whether writeLogHeader supplies it or the run ends without one. The
 * tests read the file back only after closeLogFile, or after the child process that wrote it has
 * died.
 */
#include "core/Console.h"
#include "core/FatalSignalLog.h"
#include "core/LogFile.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was unset goes back to unset, not to an empty string.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class LogFile : public testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, and before dir is destroyed. Most tests have
    // already closed the log by then, so a second close must do no harm.
    void TearDown() override { closeLogFile(); }
    std::filesystem::path logPath() const { return dir.path() / "state" / "vesk-gloamer" / kLogFileName; }
    TempDir dir;
};

TEST_F(LogFile, HeaderComesFirstThenTheLinesThatWaitedForItThenTheRest) {
    ASSERT_EQ(openLogFile(logPath(), "Vesk Gloamer 9.9"), "") << "the folder is created as needed";
    ConsoleCapture console;
    logOut("welcome");
    logErr("a warning before the window");
    writeLogHeader({"GL renderer: test", "Render quality: low"});
    logOut("after the window");
    writeLogHeader({"GL renderer: again"});  // only the first header counts
    closeLogFile();
    logOut("after the log closed");

    EXPECT_EQ(slurpFile(logPath()),
              "Vesk Gloamer 9.9\nGL renderer: test\nRender quality: low\n"
              "welcome\na warning before the window\nafter the window\n");
    // The console itself is untouched: no header, each line on its own stream.
    EXPECT_EQ(console.out(), "welcome\nafter the window\nafter the log closed\n");
    EXPECT_EQ(console.err(), "a warning before the window\n");
}

TEST_F(LogFile, ARunThatEndsBeforeTheWindowStillLeavesItsLines) {
    ASSERT_EQ(openLogFile(logPath(), "Vesk Gloamer 9.9"), "");
    ConsoleCapture console;
    logErr("Failed to initialize audio system");
    closeLogFile();
    // With no writeLogHeader call, a substitute renderer line takes the header's place and the
    // waiting line still follows it.
    EXPECT_EQ(slurpFile(logPath()),
              "Vesk Gloamer 9.9\n"
              "GL renderer: not known (the run ended before its window had a GL context)\n"
              "Failed to initialize audio system\n");
}

TEST_F(LogFile, KeepsOnlyThePreviousRunBesideTheNewOne) {
    ConsoleCapture console;
    for (const char* run : {"first", "second", "third"}) {
        ASSERT_EQ(openLogFile(logPath(), "v"), "");
        writeLogHeader({});
        logOut(run);
        closeLogFile();
    }
    // Opening the second run moves "first" to .1; opening the third puts "second" there instead,
    // so "first" is gone.
    EXPECT_EQ(slurpFile(logPath()), "v\nthird\n");
    EXPECT_EQ(slurpFile(logPath().string() + ".1"), "v\nsecond\n");
    EXPECT_FALSE(std::filesystem::exists(logPath().string() + ".2"));
}

TEST_F(LogFile, AFolderThatCannotBeMadeGivesAReasonAndNoLog) {
    // A regular file in the folder's place makes creation fail whatever the user's rights, which a
    // permission change would not do for root.
    const auto blocker = dir.write("state", "a file where the folder should be");
    const std::string reason = openLogFile(logPath(), "v");
    EXPECT_NE(reason.find("cannot create the folder " + logPath().parent_path().string()), std::string::npos)
        << reason;
    EXPECT_FALSE(logFileOpen());
    ConsoleCapture console;
    logOut("still printed");
    EXPECT_EQ(console.out(), "still printed\n");
    EXPECT_EQ(slurpFile(blocker), "a file where the folder should be");
}

TEST_F(LogFile, AFloodStopsAtTheSizeLimitWithOneLineSayingSo) {
    ASSERT_EQ(openLogFile(logPath(), "v"), "");
    writeLogHeader({});
    const std::string line(1024 * 1024, 'x');
    for (std::size_t i = 0; i < kLogSizeLimit / line.size() + 3; ++i) appendLogLine(line);
    closeLogFile();
    const auto size = std::filesystem::file_size(logPath());
    // The 200 bytes leave room for the closing notice. The lower bound allows for a whole line
    // being dropped when it no longer fits.
    EXPECT_LE(size, kLogSizeLimit + 200);
    EXPECT_GT(size, kLogSizeLimit - 2 * line.size());
    const std::vector<std::string> lines = splitLines(slurpFile(logPath()));
    EXPECT_EQ(lines.back(), "Log stopped here: it reached 32 MiB; later lines went to the console only");
}

TEST(LogFilePath, FollowsXdgStateHomeThenHome) {
    struct Case {
        // nullopt means unset and "" means set but empty; for XDG_STATE_HOME both fall back to
        // HOME.
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/tmp/state", "/home/p", "/tmp/state/vesk-gloamer/vesk-gloamer.log"},
        {std::nullopt, "/home/p", "/home/p/.local/state/vesk-gloamer/vesk-gloamer.log"},
        {"", "/home/p", "/home/p/.local/state/vesk-gloamer/vesk-gloamer.log"},
        // A relative XDG_STATE_HOME is to be ignored.
        {"relative/state", "/home/p", "/home/p/.local/state/vesk-gloamer/vesk-gloamer.log"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_STATE_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(defaultLogFilePath().string(), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST_F(LogFile, AFatalSignalEndsTheLogWithItsNameAndStillKillsTheProcess) {
    for (const int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        const std::string name = splitLines(fatalSignalLine(sig)).at(0);
        // The signal has to kill a real process, so a child takes it. The child leaves only by the
        // signal or _exit, which skips the fixture's cleanup and the parent's copied stdio
        // buffers.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A sanitizer build keeps its own handlers for some of these signals.
            struct sigaction current {};
            sigaction(sig, nullptr, &current);
            // Must come before installFatalSignalLog, which would change the handler being
            // examined. Status 77 tells the parent to skip this signal; 2 means the log did not
            // open, 3 that the process survived.
            if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) _exit(77);
            const rlimit noCore{0, 0};  // no core file in the working folder
            setrlimit(RLIMIT_CORE, &noCore);
            if (!openLogFile(logPath(), "v").empty()) _exit(2);
            installFatalSignalLog();
            logOut("the last line before it");
            std::raise(sig);
            _exit(3);  // not reached: the default action ends the process
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) continue;
        ASSERT_TRUE(WIFSIGNALED(status)) << name << ": exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), sig) << name;
        // Each round opens the same path anew, so the file holds this signal's run alone. No
        // header was written, hence the substitute line here too.
        EXPECT_EQ(splitLines(slurpFile(logPath())),
                  (std::vector<std::string>{"v", "GL renderer: not known (the run ended before its window had a GL context)",
                                            "the last line before it", name}));
    }
}

}  // namespace
