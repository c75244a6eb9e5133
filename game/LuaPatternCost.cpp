/*
 * Walks a Lua pattern over a subject to learn how many steps the search costs. patternCost builds
 * one CountingMatcher and calls tryAt for one start after another; match walks the pattern and
 * hands quantifiers and captures to helpers that call match again for the rest. A null pointer
 * means no match there and makes the callers backtrack. StopCounting ends the walk from any depth
 * and is caught in patternCost, which reports the steps either way.
 */
#include "game/LuaPatternCost.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The matcher's own limits (Lua 5.4: LUA_MAXCAPTURES and MAXCCALLS).
constexpr int kMaxCaptures = 32;
constexpr int kMaxDepth = 200;
constexpr long long kCapUnfinished = -1;
constexpr long long kCapPosition = -2;
constexpr char kEscape = '%';

// Thrown to end the count: over the limit (no message), or where the real matcher raises an error.
struct StopCounting {
    const char* message = nullptr;
    int captureIndex = 0;
};

// A plain char may be negative, which the ctype functions do not accept and which would break the
// range comparisons in bracket classes.
unsigned char byte(char c) { return static_cast<unsigned char>(c); }

bool matchClass(int c, int cl) {
    bool res;
    switch (std::tolower(cl)) {
        case 'a': res = std::isalpha(c); break;
        case 'c': res = std::iscntrl(c); break;
        case 'd': res = std::isdigit(c); break;
        case 'g': res = std::isgraph(c); break;
        case 'l': res = std::islower(c); break;
        case 'p': res = std::ispunct(c); break;
        case 's': res = std::isspace(c); break;
        case 'u': res = std::isupper(c); break;
        case 'w': res = std::isalnum(c); break;
        case 'x': res = std::isxdigit(c); break;
        // A character that names no class stands for itself, so %. matches only a dot; returning
        // here also skips the negation below.
        default: return cl == c;
    }
    // An upper-case letter negates its class: %D on '7' finds a digit and so returns false.
    return std::isupper(cl) ? !res : res;
}

// The same walk as Lua's matcher, with a step added wherever it does work.
class CountingMatcher {
public:
    CountingMatcher(const char* subject, std::size_t subjectLength, const char* pattern, std::size_t patternLength,
                    long long limit)
        : srcInit_(subject), srcEnd_(subject + subjectLength), pattern_(pattern), pEnd_(pattern + patternLength),
          limit_(limit) {}

    long long steps() const { return steps_; }
    const char* pattern() const { return pattern_; }

    const char* tryAt(const char* s) {
        // Each start begins with no captures and full depth, but steps_ keeps adding up so that
        // the limit covers the whole search.
        level_ = 0;
        depth_ = kMaxDepth;
        return match(s, pattern_);
    }

private:
    void count(long long n) {
        steps_ += n;
        // Thrown only once the total exceeds the limit, so steps() is then above it and the caller
        // can tell a cut-off count from a finished one.
        if (steps_ > limit_) throw StopCounting{};
    }

    const char* classEnd(const char* p) {
        const char* const start = p;
        switch (*p++) {
            case kEscape:
                if (p == pEnd_) throw StopCounting{"malformed pattern (ends with '%')"};
                count(1);
                return p + 1;
            case '[':
                if (*p == '^') p++;
                // The body runs before the test for ']', so a ']' right after '[' or '[^' is a
                // member of the set: []] is complete at its third character.
                do {
                    if (p == pEnd_) throw StopCounting{"malformed pattern (missing ']')"};
                    if (*(p++) == kEscape && p < pEnd_) p++;
                } while (*p != ']');
                // For [abc] p now stands on ']', 4 past the start, so 5 steps are added.
                count(1 + (p - start));
                return p + 1;
            default:
                count(1);
                return p;
        }
    }

    bool matchBracketClass(int c, const char* p, const char* ec) {
        count(1 + (ec - p));
        bool sig = true;
        if (*(p + 1) == '^') {
            sig = false;
            p++;
        }
        while (++p < ec) {
            if (*p == kEscape) {
                p++;
                if (matchClass(c, byte(*p))) return sig;
            } else if (*(p + 1) == '-' && (p + 2 < ec)) {
                // In a-z p moves on to the upper end, so p - 2 is the lower; the test above leaves
                // a '-' just before ']' as a plain character.
                p += 2;
                if (byte(*(p - 2)) <= c && c <= byte(*p)) return sig;
            } else if (byte(*p) == c) {
                return sig;
            }
        }
        return !sig;
    }

    bool singleMatch(const char* s, const char* p, const char* ep) {
        count(1);
        if (s >= srcEnd_) return false;
        const int c = byte(*s);
        switch (*p) {
            case '.': return true;
            case kEscape: return matchClass(c, byte(*(p + 1)));
            case '[': return matchBracketClass(c, p, ep - 1);
            default: return byte(*p) == c;
        }
    }

    const char* matchBalance(const char* s, const char* p) {
        if (p >= pEnd_ - 1) throw StopCounting{"malformed pattern (missing arguments to '%b')"};
        count(1);
        if (*s != *p) return nullptr;
        const char b = *p, e = *(p + 1);
        int open = 1;
        while (++s < srcEnd_) {
            count(1);
            // The closer is tested before the opener, so when both are the same character, as in
            // %b||, the second one ends the match. With %b() on (a(b)) open goes 1, 2, 1, 0.
            if (*s == e) {
                if (--open == 0) return s + 1;
            } else if (*s == b) {
                open++;
            }
        }
        return nullptr;
    }

    const char* maxExpand(const char* s, const char* p, const char* ep) {
        std::ptrdiff_t i = 0;
        while (singleMatch(s + i, p, ep)) i++;
        // Longest first: a*ab on aaab takes three a's, fails on the rest at 'b', then gives one
        // back and matches. Each retry is a full match call, so several quantifiers in a row
        // multiply the work.
        while (i >= 0) {
            if (const char* res = match(s + i, ep + 1)) return res;
            i--;
        }
        return nullptr;
    }

    const char* minExpand(const char* s, const char* p, const char* ep) {
        for (;;) {
            if (const char* res = match(s, ep + 1)) return res;
            if (singleMatch(s, p, ep)) s++;
            else return nullptr;
        }
    }

    const char* startCapture(const char* s, const char* p, long long what) {
        if (level_ >= kMaxCaptures) throw StopCounting{"too many captures"};
        capture_[level_].init = s;
        capture_[level_].len = what;
        level_++;
        const char* res = match(s, p);
        // Undone on failure so that the caller's next alternative sees the captures as they were.
        if (!res) level_--;
        return res;
    }

    const char* endCapture(const char* s, const char* p) {
        int l = level_ - 1;
        while (l >= 0 && capture_[l].len != kCapUnfinished) l--;
        if (l < 0) throw StopCounting{"invalid pattern capture"};
        capture_[l].len = s - capture_[l].init;
        const char* res = match(s, p);
        // Reopened so that a shorter or longer repeat inside the capture can close it again at
        // another place.
        if (!res) capture_[l].len = kCapUnfinished;
        return res;
    }

    const char* matchCapture(const char* s, int l) {
        l -= '1';
        if (l < 0 || l >= level_ || capture_[l].len == kCapUnfinished)
            throw StopCounting{"invalid capture index %", l + 1};
        const auto len = static_cast<std::size_t>(capture_[l].len);
        count(1 + static_cast<long long>(len / 16));
        if (static_cast<std::size_t>(srcEnd_ - s) >= len && std::memcmp(capture_[l].init, s, len) == 0) return s + len;
        return nullptr;
    }

    const char* match(const char* s, const char* p) {
        // Depth grows only with nested calls; a plain run of characters goes round by goto init
        // and uses none, so a long literal pattern does not reach the limit.
        if (depth_-- == 0) throw StopCounting{"pattern too complex"};
        count(1);
    init:
        if (p != pEnd_) {
            switch (*p) {
                case '(':
                    if (*(p + 1) == ')') s = startCapture(s, p + 2, kCapPosition);
                    else s = startCapture(s, p + 1, kCapUnfinished);
                    break;
                case ')':
                    s = endCapture(s, p + 1);
                    break;
                case '$':
                    if ((p + 1) != pEnd_) goto dflt;
                    s = (s == srcEnd_) ? s : nullptr;
                    break;
                case kEscape:
                    switch (*(p + 1)) {
                        case 'b':
                            s = matchBalance(s, p + 2);
                            if (s) {
                                p += 4;
                                goto init;
                            }
                            break;
                        case 'f': {
                            p += 2;
                            if (*p != '[') throw StopCounting{"missing '[' after '%f' in pattern"};
                            const char* ep = classEnd(p);
                            // The frontier looks at the character before s, taking '\0' at the
                            // beginning of the whole subject, not of the search. At the end *s
                            // reads the terminating NUL. Neither character is consumed.
                            const char previous = (s == srcInit_) ? '\0' : *(s - 1);
                            if (!matchBracketClass(byte(previous), p, ep - 1) &&
                                matchBracketClass(byte(*s), p, ep - 1)) {
                                p = ep;
                                goto init;
                            }
                            s = nullptr;
                            break;
                        }
                        case '0': case '1': case '2': case '3': case '4':
                        case '5': case '6': case '7': case '8': case '9':
                            s = matchCapture(s, byte(*(p + 1)));
                            if (s) {
                                p += 2;
                                goto init;
                            }
                            break;
                        default:
                            goto dflt;
                    }
                    break;
                default:
                dflt: {
                    const char* ep = classEnd(p);
                    if (!singleMatch(s, p, ep)) {
                        // Zero repeats are enough for these three, so the item is skipped; '+'
                        // needs at least one and fails here.
                        if (*ep == '*' || *ep == '?' || *ep == '-') {
                            p = ep + 1;
                            goto init;
                        }
                        s = nullptr;
                    } else {
                        switch (*ep) {
                            case '?': {
                                if (const char* res = match(s + 1, ep + 1)) {
                                    s = res;
                                } else {
                                    p = ep + 1;
                                    goto init;
                                }
                                break;
                            }
                            // The first repeat has already matched, so the expansion starts one
                            // character later.
                            case '+': s = maxExpand(s + 1, p, ep); break;
                            case '*': s = maxExpand(s, p, ep); break;
                            case '-': s = minExpand(s, p, ep); break;
                            default:
                                s++;
                                p = ep;
                                goto init;
                        }
                    }
                    break;
                }
            }
        }
        depth_++;
        return s;
    }

    struct Capture {
        const char* init = nullptr;
        long long len = 0;
    };

    const char* const srcInit_;
    const char* const srcEnd_;
    const char* const pattern_;
    const char* const pEnd_;
    const long long limit_;
    long long steps_ = 0;
    int level_ = 0;
    int depth_ = kMaxDepth;
    Capture capture_[kMaxCaptures];
};

}  // namespace

PatternCost patternCost(const char* subject, std::size_t subjectLength, const char* pattern, std::size_t patternLength,
                        std::size_t start, PatternStarts starts, long long limit) {
    PatternCost cost;
    // start may equal the length, since an empty match at the end is possible; past it, the cost
    // stays 0 with no error.
    if (start > subjectLength) return cost;
    CountingMatcher matcher(subject, subjectLength, pattern, patternLength, limit);
    try {
        const char* s = subject + start;
        const char* const end = subject + subjectLength;
        // The end itself is also tried: 3 characters from start 0 give up to 4 starts.
        do {
            if (matcher.tryAt(s) && starts == PatternStarts::UntilMatch) break;
        } while (starts != PatternStarts::One && s++ < end);
    } catch (const StopCounting& stop) {
        if (stop.message && stop.captureIndex != 0)
            std::snprintf(cost.error, sizeof cost.error, "%s%d", stop.message, stop.captureIndex);
        else if (stop.message)
            std::snprintf(cost.error, sizeof cost.error, "%s", stop.message);
    }
    // Read after the catch so that a stopped count is reported too. Pattern a on ba costs 3 steps
    // per start (match, classEnd, singleMatch), 6 in all.
    cost.steps = matcher.steps();
    return cost;
}

bool patternIsPlain(const char* pattern, std::size_t patternLength) {
    // The search leaves out this array's terminator, so a zero byte in the pattern is plain; an
    // empty pattern is plain as well.
    static const char specials[] = "^$*+?.([%-";
    for (std::size_t i = 0; i < patternLength; ++i)
        if (std::memchr(specials, pattern[i], sizeof specials - 1)) return false;
    return true;
}
