/*
 * Keeps one replaceable release function and runs it before ending the process.
 */
#include "core/FatalExit.h"

#include "core/Console.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<void()>& releaseHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setFatalExitRelease(std::function<void()> release) { releaseHook() = std::move(release); }

void fatalExit() {
    // Emptied before the call, so a nested fatalExit finds no hook.
    std::function<void()> release = std::move(releaseHook());
    releaseHook() = nullptr;
    if (release) release();
    waitForKey();
    std::exit(1);
}
