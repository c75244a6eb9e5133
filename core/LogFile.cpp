#include "core/LogFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {
// The open log, or -1. Plain values only: the fatal-signal path reads them.
int logFd = -1;
// 1 once the header and the waiting lines are in the file.
volatile std::sig_atomic_t headerWritten = 0;
// Console lines printed before the header, in the form they take in the file.
char waiting[64 * 1024];
volatile std::sig_atomic_t waitingLength = 0;
char versionText[256];
std::size_t versionLength = 0;
std::size_t bytesWritten = 0;
bool sizeLimitReached = false;
bool exitHookInstalled = false;

const char kRendererNeverKnown[] = "GL renderer: not known (the run ended before its window had a GL context)\n";

// write(2) until everything is out or the file refuses; async-signal-safe.
void writeAll(const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(logFd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

// The version line, `rendererLines` and the lines that waited for them. Marks the header written
// first, so that a signal arriving half-way does not start it again.
void writeHeaderAndWaiting(const char* rendererLines, std::size_t rendererLength) {
    headerWritten = 1;
    writeAll(versionText, versionLength);
    writeAll(rendererLines, rendererLength);
    writeAll(waiting, static_cast<std::size_t>(waitingLength));
}

void writeCounted(const std::string& text) {
    if (sizeLimitReached) return;
    if (bytesWritten + text.size() > kLogSizeLimit) {
        sizeLimitReached = true;
        const std::string note = "Log stopped here: it reached " + std::to_string(kLogSizeLimit / (1024 * 1024)) +
                                 " MiB; later lines went to the console only\n";
        writeAll(note.data(), note.size());
        return;
    }
    writeAll(text.data(), text.size());
    bytesWritten += text.size();
}
}  // namespace

std::filesystem::path defaultLogFilePath() {
    std::filesystem::path folder;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state && std::filesystem::path(state).is_absolute()) {
        folder = state;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        folder = std::filesystem::path(home) / ".local" / "state";
    }
    return folder / "vesk-gloamer" / kLogFileName;
}

std::string openLogFile(const std::filesystem::path& path, const std::string& versionLine) {
    closeLogFile();
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return "cannot create the folder " + path.parent_path().string() + ": " + ec.message();
    }
    // The previous run's log is kept; the one before it goes.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        std::filesystem::rename(path, std::filesystem::path(path.string() + ".1"), ec);
        if (ec) return "cannot keep the previous log as " + path.string() + ".1: " + ec.message();
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return "cannot open " + path.string() + ": " + std::strerror(errno);

    const std::string version = versionLine.substr(0, sizeof versionText - 2) + "\n";
    std::memcpy(versionText, version.data(), version.size());
    versionLength = version.size();
    headerWritten = 0;
    waitingLength = 0;
    bytesWritten = 0;
    sizeLimitReached = false;
    logFd = fd;
    if (!exitHookInstalled) {
        exitHookInstalled = true;
        std::atexit(closeLogFile);
    }
    return "";
}

void writeLogHeader(const std::vector<std::string>& lines) {
    if (logFd < 0 || headerWritten) return;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    bytesWritten += versionLength + text.size() + static_cast<std::size_t>(waitingLength);
    writeHeaderAndWaiting(text.data(), text.size());
}

void appendLogLine(const std::string& line) {
    if (logFd < 0) return;
    const std::string text = line + "\n";
    if (!headerWritten) {
        const std::size_t at = static_cast<std::size_t>(waitingLength);
        if (at + text.size() <= sizeof waiting) {
            std::memcpy(waiting + at, text.data(), text.size());
            // Published after the copy: a signal handler writes only whole lines.
            waitingLength = static_cast<std::sig_atomic_t>(at + text.size());
            return;
        }
        // A flood before the window: the header goes out now, without the renderer.
        writeLogHeader({"GL renderer: not yet known"});
    }
    writeCounted(text);
}

void closeLogFile() {
    if (logFd < 0) return;
    if (!headerWritten) writeHeaderAndWaiting(kRendererNeverKnown, sizeof kRendererNeverKnown - 1);
    ::close(logFd);
    logFd = -1;
}

bool logFileOpen() { return logFd >= 0; }

void writeLogFromSignal(const char* text, std::size_t length) {
    if (logFd < 0) return;
    if (!headerWritten) writeHeaderAndWaiting(kRendererNeverKnown, sizeof kRendererNeverKnown - 1);
    writeAll(text, length);
}
