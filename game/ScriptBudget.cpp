/*
 * Adds up the work of one script call and latches the first limit it passes, so later charges keep
 * reporting the same cause. start has to run before each call, because it clears that latch and
 * takes the time that spendAndCheckTime measures from.
 */
#include "game/ScriptBudget.h"

#include <cstdio>

namespace {
timespec threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now;
}
}  // namespace

void ScriptBudget::start() {
    used_ = 0;
    limit_ = Limit::None;
    started_ = threadTime();
}

bool ScriptBudget::spend(long long instructions) {
    used_ += instructions;
    if (limit_ == Limit::None && used_ > kInstructions) limit_ = Limit::Instructions;
    return isOver();
}

bool ScriptBudget::spendAndCheckTime(long long instructions) {
    if (spend(instructions)) return true;
    const timespec now = threadTime();
    // The nanosecond part may be negative: from 1.9 s to 2.1 s is 1,000,000,000 - 800,000,000 =
    // 200,000,000 ns.
    const long long elapsedNs =
        (static_cast<long long>(now.tv_sec) - started_.tv_sec) * 1'000'000'000LL + (now.tv_nsec - started_.tv_nsec);
    if (elapsedNs > kMilliseconds * 1'000'000LL) limit_ = Limit::Time;
    return isOver();
}

void ScriptBudget::describeStop(char* text, std::size_t size) const {
    if (limit_ == Limit::Time)
        std::snprintf(text, size, "script ran too long (more than %ld ms of processor time); stopped", kMilliseconds);
    else
        std::snprintf(text, size, "script ran too long (more than %lld instructions); stopped", kInstructions);
}
