/*
 * Installs one handler for a fixed table of fatal signals. When one arrives, the handler looks up
 * its ready-made line, writes it to the log and raises the signal again to end the process. The
 * table holds constant text, so the handler formats and allocates nothing.
 */
#include "core/FatalSignalLog.h"

#include "core/LogFile.h"

#include <csignal>
#include <cstring>

namespace {
struct FatalSignal {
    int number;
    const char* line;
};

const FatalSignal kFatalSignals[] = {
    {SIGSEGV, "Fatal signal: SIGSEGV (invalid memory access)\n"},
    {SIGABRT, "Fatal signal: SIGABRT (aborted)\n"},
    {SIGFPE, "Fatal signal: SIGFPE (arithmetic error)\n"},
    {SIGBUS, "Fatal signal: SIGBUS (bus error)\n"},
    {SIGILL, "Fatal signal: SIGILL (illegal instruction)\n"},
};

// Only async-signal-safe work: write(2) on the already open log, then the default action.
void onFatalSignal(int signal) {
    if (const char* line = fatalSignalLine(signal)) writeLogFromSignal(line, std::strlen(line));
    // SA_RESETHAND has put the default action back; SA_NODEFER lets it act at once.
    std::raise(signal);
}
}  // namespace

const char* fatalSignalLine(int signal) {
    for (const FatalSignal& s : kFatalSignals)
        if (s.number == signal) return s.line;
    return "";
}

void installFatalSignalLog() {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const FatalSignal& s : kFatalSignals) {
        struct sigaction current {};
        if (sigaction(s.number, nullptr, &current) != 0) continue;
        // With SA_SIGINFO set the handler is in sa_sigaction, so the flag is checked before
        // sa_handler is compared. An ignored signal (SIG_IGN) matches neither case and stays
        // ignored.
        const bool ours = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == onFatalSignal;
        const bool untouched = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
        if (ours || untouched) sigaction(s.number, &action, nullptr);
    }
}
