#pragma once
// What one call into a script may spend before it is stopped as a runaway: the instructions the
// count hook sees, the work the host's library functions and allocations charge in their place,
// and, for work that neither measures well, the thread's processor time.
#include <cstddef>
#include <ctime>

class ScriptBudget {
public:
    // How many times slower an address-sanitized build runs the same script (gcc and clang name
    // such a build differently).
#if defined(__SANITIZE_ADDRESS__)
    static constexpr long kSanitizerSlowdown = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr long kSanitizerSlowdown = 4;
#else
    static constexpr long kSanitizerSlowdown = 1;
#endif
#else
    static constexpr long kSanitizerSlowdown = 1;
#endif
    // Instructions (or charged work) one load or one update call may use. A real update needs a
    // few thousand; a million take about 3 to 9 ms on a 2020s desktop.
    static constexpr long long kInstructions = 1'000'000;
    // Processor time one call may use, checked by the count hook and by charged library work. An
    // address-sanitized build does the same work several times slower (every allocation and free
    // the most), so it gets the same work's worth rather than the same milliseconds.
    static constexpr long kMilliseconds = 4 * kSanitizerSlowdown;

    enum class Limit { None, Instructions, Time };

    // A fresh budget for the next call.
    void start();
    // Adds work; true once the call is over its budget (either limit).
    bool spend(long long instructions);
    // spend, then also compares the processor time with its limit (a system call: not for every allocation).
    bool spendAndCheckTime(long long instructions);
    bool isOver() const { return limit_ != Limit::None; }
    // Which limit the call ran into.
    Limit limit() const { return limit_; }
    // Why the call was stopped: "script ran too long (more than ...); stopped", into text.
    void describeStop(char* text, std::size_t size) const;
    // Work counted so far in this call.
    long long used() const { return used_; }
    // Work left before the instruction limit (0 when over).
    long long left() const { return limit_ != Limit::None || used_ >= kInstructions ? 0 : kInstructions - used_; }

private:
    long long used_ = 0;
    Limit limit_ = Limit::None;
    timespec started_{};
};
