// The counted pattern search against Lua's own string library: the sandbox's pattern functions
// must answer exactly as the standard ones, raise the same errors, and count what the matcher does.
#include "game/LuaPatternCost.h"
#include "game/LuaScriptManager.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// Turns any number of results into one line, nil and all.
const std::string kShow = R"(
local function show(...)
    local t = table.pack(...)
    for i = 1, t.n do t[i] = tostring(t[i]) end
    return table.concat(t, ',')
end
local function each(s, p, init)
    local r = {}
    for a, b in string.gmatch(s, p, init) do r[#r + 1] = tostring(a) .. '/' .. tostring(b) end
    return table.concat(r, ';')
end
)";

// The reference side of the comparison: a plain Lua state with the full standard library. One
// state serves many expressions, since each evaluation overwrites the global R.
struct StockLua {
    std::unique_ptr<lua_State, void (*)(lua_State*)> state{luaL_newstate(), lua_close};
    StockLua() { luaL_openlibs(state.get()); }
    // What the standard library makes of the expression (or its error).
    std::string eval(const std::string& expression) {
        lua_State* L = state.get();
        // The helpers are put in front of the expression, and show joins all its results into one
        // string. That makes nil and multiple results comparable as text.
        if (luaL_dostring(L, (kShow + "R = show(" + expression + ")").c_str()) != LUA_OK) {
            // Copied into a std::string before the pop, because Lua may free the string once it is
            // off the stack.
            std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return "error: " + error;
        }
        lua_getglobal(L, "R");
        std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        return result;
    }
};

TEST(LuaPatterns, TheSandboxAnswersAsTheStandardLibrary) {
    // Many rows sit on an edge. For example, 'hello' has length 5, so an empty pattern is still
    // found at start 6, giving 6,5, but at start 10 the answer is nil.
    const char* const expressions[] = {
        "string.find('hello world', 'o w')",
        "string.find('hello world', 'o', 6)",
        "string.find('hello world', 'l', -3)",
        "string.find('hello world', 'l', -100)",
        "string.find('hello', '', 10)",
        "string.find('hello', '', 6)",
        "string.find('a.b', '.', 1, true)",
        "string.find('a+b', '+', 2, true)",
        "string.find('aab', 'ab', 1, true)",
        "string.find(123456, 34)",
        "string.find('hello world', '(o)(r)')",
        "string.find('key = value', '^(%w+)%s*=%s*(%w+)$')",
        "string.find('  x', '^x')",
        "string.find('THE (quick) fox', '%((%a+)%)')",
        "string.find('f(a(b)c)d', '%b()')",
        "string.find('THE quick', '%f[%a]%a+', 4)",
        "string.find('x^y', 'x^')",
        "string.match('2024-12-16', '(%d+)-(%d+)-(%d+)')",
        "string.match('hello', '()ll()')",
        "string.match('aaa', 'a-b')",
        "string.match('abcabc', '(abc)%1')",
        "string.match(' x ', '^%s*(.-)%s*$')",
        "string.match('[x]', '[%]]')",
        "string.match('a-z', '[a%-]+')",
        "string.match('hello', '.-(l+)', 2)",
        "string.gsub('hello world', 'o', '0')",
        "string.gsub('hello world', '(%w+)', '<%1>')",
        "string.gsub('abc', '', '-')",
        "string.gsub('hello', 'l', {l = 'L'})",
        "string.gsub('hello world', '%w+', function(w) return w:upper() end, 1)",
        "string.gsub('^^x', '^%^', '')",
        "string.gsub('abc', '%w', '%0%0')",
        "each('k1=v1, k2=v2', '(%w+)=(%w+)')",
        "each('abc', '()')",
        "each('hello', 'l', 4)",
        "each('^a^', '^')",
        "string.rep('ab', 3, ',')",
    };
    StockLua stock;
    TempDir dir;
    LuaScriptManager lua;
    {
        // Swallows what initialisation prints; the inner scope ends this capture before the loop
        // opens its own.
        ConsoleCapture quiet;
        ASSERT_TRUE(lua.initialize());
    }
    int n = 0;
    for (const char* expression : expressions) {
        SCOPED_TRACE(expression);
        const std::string expected = stock.eval(expression);
        // Guards the table itself: a row that fails in standard Lua would otherwise compare error
        // texts, which belong in the next test.
        ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << expected;
        const std::string chunk = kShow + "print(show(" + expression + "))";
        // A separate file for each expression: p0.lua, p1.lua and so on.
        const std::string path = dir.write("p" + std::to_string(n++) + ".lua", chunk).string();
        ConsoleCapture console;
        ASSERT_TRUE(lua.loadScript(path)) << lua.lastError();
        ASSERT_FALSE(console.outLines().empty());
        // The sandbox's print puts "[LUA] " in front of its output, so the prefix is added to the
        // expected text.
        EXPECT_EQ(console.outLines().front(), "[LUA] " + expected);
    }
}

TEST(LuaPatterns, ErrorsAreTheMatchersOwn) {
    // Besides malformed classes, escapes and captures, the list has two patterns that break the
    // matcher's own limits: 40 open captures, where Lua allows 32 by default, and a long run of
    // optional items.
    const std::vector<std::string> patterns = {
        "[a", "[]", "a%", "%b", "%ba", "%f", "%fa", "%a)", "%1", "(a)%2", "(a%1)", std::string(40, '(') + "x",
        [] {
            std::string p;
            // Each a? that matches a character nests one call deeper, and 250 of them exceed the
            // matcher's default depth.
            for (int i = 0; i < 250; ++i) p += "a?";
            return p;
        }(),
    };
    // As long as the run of a? above, so that each of them has a character to match and the
    // nesting limit is really reached.
    const std::string subject(250, 'a');
    StockLua stock;
    for (const std::string& pattern : patterns) {
        SCOPED_TRACE(pattern);
        lua_State* L = stock.state.get();
        lua_getglobal(L, "string");
        lua_getfield(L, -1, "find");
        lua_pushlstring(L, subject.data(), subject.size());
        lua_pushlstring(L, pattern.data(), pattern.size());
        // Calling find straight from C keeps the message bare; from a Lua chunk it would begin
        // with the chunk's name and line, and could not equal cost.error.
        ASSERT_NE(lua_pcall(L, 2, 0, 0), LUA_OK);
        const std::string expected = lua_tostring(L, -1);
        // Removes the message and the string table beneath it; the failed call has already taken
        // the function and its arguments.
        lua_pop(L, 2);
        const PatternCost cost = patternCost(subject.c_str(), subject.size(), pattern.c_str(), pattern.size(), 0,
                                             PatternStarts::UntilMatch, 1'000'000);
        EXPECT_EQ(cost.error, expected);
        EXPECT_LE(cost.steps, 1'000'000);
    }
}

TEST(LuaPatterns, TheCountFollowsTheMatchersWork) {
    auto steps = [](const std::string& subject, const std::string& pattern, PatternStarts starts, long long limit) {
        return patternCost(subject.c_str(), subject.size(), pattern.c_str(), pattern.size(), 0, starts, limit).steps;
    };
    const long long kLimit = 1'000'000;
    // Ordinary patterns cost about the subject's length.
    const std::string line = "MAX_DISTORTION_DISTANCE = 18.0 -- metres";
    // The subject has 40 characters. %w does not match an underscore, so the starts in MAX and
    // DISTORTION fail before the match begins at DISTANCE, and the bound of 1000 leaves room for
    // those retries.
    EXPECT_LT(steps(line, "(%w+)%s*=%s*([%d.]+)", PatternStarts::UntilMatch, kLimit), 1000);
    EXPECT_LT(steps(line, "%a+", PatternStarts::Every, kLimit), 2000);
    // Anchored: one start only, so a miss at the start is cheap.
    EXPECT_LT(steps(std::string(50000, 'a'), "b", PatternStarts::One, kLimit), 10);
    // The same miss unanchored walks the whole subject.
    EXPECT_GT(steps(std::string(50000, 'a'), "b", PatternStarts::UntilMatch, kLimit), 50000);
    // Backtracking grows as a power of the subject: the count stops just past the limit.
    for (const char* pattern : {".-.-.-.-b", "(.-)(.-)(.-)b", "a*a*a*a*b"}) {
        SCOPED_TRACE(pattern);
        // No b exists, so each way of sharing out the characters is tried. Four repeats over 120
        // characters can be placed in 9,381,251 ways from the first start alone, far above the
        // limit of 1,000,000.
        const long long counted = steps(std::string(120, 'a'), pattern, PatternStarts::UntilMatch, kLimit);
        // The count goes past the limit instead of resting on it, so a result above the limit is
        // the sign that the search was cut short.
        EXPECT_GT(counted, kLimit);
        EXPECT_LT(counted, kLimit + 100);
    }
    // A long class costs its length at every character it is tried on.
    const std::string longClass = "[" + std::string(60000, 'b') + "]";
    // The expected work is 100 * 60000 = 6,000,000 steps, so the limit is raised to 10,000,000;
    // with the usual one the count would be cut off first.
    EXPECT_GT(steps(std::string(100, 'a'), longClass, PatternStarts::UntilMatch, 10 * kLimit), 100 * 60000);
}

}  // namespace
