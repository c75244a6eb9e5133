#pragma once
// The work Lua's pattern matcher (string.find, match, gmatch, gsub) will do, counted before it
// runs. The matcher backtracks inside C, where no instruction hook fires: a short pattern such as
// ".-.-.-.-b" over a long subject takes minutes. Walking the same search with a step counter
// lets the host charge that work to the script's budget, or refuse it, first.
#include <cstddef>

// Where the matcher starts.
enum class PatternStarts {
    // Only at start (an anchored pattern).
    One,
    // At start, then each later position up to the end of the subject, until a match
    // (string.find and string.match).
    UntilMatch,
    // At start and every later position whatever it finds: the most that string.gsub and the
    // whole of a string.gmatch loop can try.
    Every,
};

struct PatternCost {
    // Steps the matcher takes; above the limit given when the count stopped there.
    long long steps = 0;
    // Where the matcher raises an error (a malformed pattern, a bad capture), its message;
    // empty otherwise. The count stops there, as the matcher does.
    char error[64] = {};
};

// The work of matching pattern (without its anchor '^') over subject from the 0-based start.
// Both texts must be NUL-terminated, as Lua strings are.
PatternCost patternCost(const char* subject, std::size_t subjectLength, const char* pattern, std::size_t patternLength,
                        std::size_t start, PatternStarts starts, long long limit);

// True when the pattern has none of the characters that make it a pattern (string.find then
// searches for it as plain text).
bool patternIsPlain(const char* pattern, std::size_t patternLength);
