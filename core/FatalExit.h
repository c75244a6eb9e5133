#pragma once
// The hard exits deep inside start-up (a shader that does not build, an executable path that
// cannot be read): they end the process on the spot, so whatever the run has made is released
// first by the hook the entry point installs, not by static destructors after exit.
#include <functional>

// Installs the release to run before a fatal exit; an empty function removes it.
void setFatalExitRelease(std::function<void()> release);

// For a fatal error already reported on the console: runs the release hook (once, removing it
// first so a failure inside it cannot loop), waits for a key (returns at once when standard input
// is empty) and ends the process with status 1.
[[noreturn]] void fatalExit();
