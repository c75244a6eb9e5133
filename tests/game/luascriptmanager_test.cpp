/*
 * Drives LuaScriptManager with script files written to a temporary directory and checks what it
 * returns, what it prints and what it leaves in lastError(). The usual path is initialize(), then
 * loadScript() to run a file's top level and define updateGloamer, then callUpdateFunction() once
 * per frame with a position that the script may replace. Within one host the Lua globals carry
 * over from load to load, so the order of loads inside a test matters. Console text is compared
 * through a ConsoleCapture, which has to be alive before the call that prints. Later tests push
 * scripts against the sandbox, the run-time budget and the memory cap, then check that the host
 * still answers.
 */
#include "game/LuaScriptManager.h"

#include "core/RandomSeed.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Googletest builds a new fixture for each test, so globals and a stopped state never leak from
// one test into another.
struct LuaHost : ::testing::Test {
    TempDir dir;
    LuaScriptManager lua;

    void SetUp() override {
        // Swallows the line that initialize() prints. A failed ASSERT here makes googletest skip
        // the test body, so the tests can rely on an initialized host.
        ConsoleCapture quiet;
        ASSERT_TRUE(lua.initialize());
    }
    // Returns the path exactly as it is handed to the host, because the expected messages are
    // built from the same string.
    std::string script(const std::string& name, const std::string& text) { return dir.write(name, text).string(); }
    // Fixes distance, visibility and player position so that a test varies only what it is about.
    // Many scripts below use dt as a switch between their branches; the default of 0.016 selects
    // the ordinary one. Without a ground argument the host receives an empty height function.
    glm::vec3 update(const glm::vec3& self, float dt = 0.016f,
                     LuaScriptManager::HeightFunction ground = nullptr) {
        return lua.callUpdateFunction("updateGloamer", dt, 7.0f, true, {1, 2, 3}, self, std::move(ground));
    }
};

TEST(LuaHostSetup, InitializePrintsOnceAndCallsBeforeItFallBack) {
    // A plain TEST with its own host, because the fixture would already have initialized it.
    // Before that, each call gives back a fallback: false, the caller's default number, or the
    // self position passed in.
    LuaScriptManager lua;
    EXPECT_FALSE(lua.loadScript("whatever.lua"));
    EXPECT_EQ(lua.lastError(), "Lua system not initialized");
    EXPECT_EQ(lua.getGlobalNumber("X", 4.5f), 4.5f);
    EXPECT_EQ(lua.callUpdateFunction("updateGloamer", 0.1f, 1, false, {}, {1, 2, 3}, LuaScriptManager::HeightFunction()), glm::vec3(1, 2, 3));

    ConsoleCapture console;
    EXPECT_TRUE(lua.initialize());
    // The second call must succeed without repeating its work visibly: one output line for two
    // calls.
    EXPECT_TRUE(lua.initialize());
    EXPECT_EQ(console.outLines(), std::vector<std::string>{"Lua scripting system initialized successfully"});
}

// Each chunk runs as a script's top level; what it prints is compared line for line.
TEST_F(LuaHost, ApiFunctionsAnswerAsScriptsExpect) {
    struct Case {
        const char* chunk;
        const char* printed;
    };
    // Numbers show how values cross the boundary. A component is stored as a float and widened
    // again, so 0.1 comes back as 0.10000000149012 and no longer equals the script's own 0.1.
    // Absent fields count as zero, so the distance from {} to {x = 3, y = 4} is sqrt(9 + 16) = 5.
    // Normalizing a zero vector gives NaN, the one value that differs from itself. math.floor
    // yields an integer, hence 2 and not 2.0.
    const Case cases[] = {
        {"print(vec3().x, vec3().y, vec3().z)", "[LUA] 0.0\t0.0\t0.0"},
        {"local v = vec3(1, 2) print(v.x, v.y, v.z)", "[LUA] 1.0\t2.0\t0.0"},
        // Narrowed to float on the way in.
        {"print(vec3(0.1).x == 0.1, vec3(0.1).x)", "[LUA] false\t0.10000000149012"},
        {"print(distance(vec3(0, 0, 0), vec3(3, 4, 0)))", "[LUA] 5.0"},
        {"print(distance({}, {x = 3, y = 4}))", "[LUA] 5.0"},
        {"local n = normalize(vec3(0, 3, 4)) print(n.x, n.y, n.z, tostring(n))",
         "[LUA] 0.0\t0.60000002384186\t0.80000001192093\tvec3(0.00, 0.60, 0.80)"},
        {"local n = normalize(vec3()) print(n.x ~= n.x)", "[LUA] true"},
        {"print(tostring(vec3(1, -2.5, 3.25)), tostring(vec3(1, 2, 3)))",
         "[LUA] vec3(1.00, -2.50, 3.25)\tvec3(1.00, 2.00, 3.00)"},
        {"print('a', 1, true, nil, {}, vec3(), print)", "[LUA] a\t1\ttrue\tnil\ttable\ttable\tfunction"},
        {"print()", "[LUA] "},
        {"print(math.PI, math.E, math.floor(2.5))", "[LUA] 3.14159265359\t2.71828182846\t2"},
        // No update call has given a ground yet: 0, whatever the arguments.
        {"print(getTerrainHeight(10, 20), getTerrainHeight('x'))", "[LUA] 0.0\t0.0"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        std::string path = script("case" + std::to_string(n++) + ".lua", c.chunk);
        ConsoleCapture console;
        ASSERT_TRUE(lua.loadScript(path));
        // The chunk's own output comes first, since the "Loaded" line is printed only after the
        // top level has finished.
        EXPECT_EQ(console.outLines(), (std::vector<std::string>{c.printed, "Loaded Lua script: " + path}));
        EXPECT_EQ(console.err(), "");
    }
}

TEST_F(LuaHost, ApiErrorsFailTheLoadWithContext) {
    struct Case {
        const char* chunk;
        const char* message;
    };
    const Case cases[] = {
        {"distance(1, 2)", "distance() expects two vec3 tables"},
        {"distance(vec3())", "distance() expects two vec3 tables"},
        {"normalize(5)", "normalize() expects a vec3 table"},
        {"vec3(1, 'a')", "bad argument #2 to 'vec3' (number expected, got string)"},
        {"local x = = 1", "unexpected symbol near '='"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        std::string path = script("bad" + std::to_string(n++) + ".lua", c.chunk);
        ConsoleCapture console;
        EXPECT_FALSE(lua.loadScript(path));
        // The path appears twice: once in the context the host puts in front, once in the position
        // Lua itself adds to the error.
        std::string expected = "Loading script: " + path + ": " + path + ":1: " + c.message;
        EXPECT_EQ(lua.lastError(), expected);
        EXPECT_EQ(console.errLines(), std::vector<std::string>{"Lua Error - " + expected});
        // A failed load must not print the "Loaded" line either.
        EXPECT_EQ(console.out(), "");
    }
}

TEST_F(LuaHost, MissingFileIsReportedOnlyThroughLastError) {
    ConsoleCapture console;
    EXPECT_FALSE(lua.loadScript(dir.path().string() + "/nope.lua"));
    EXPECT_EQ(lua.lastError(), "Script file not found: " + dir.path().string() + "/nope.lua");
    // Unlike a script error, a missing file gets neither a console line nor the "Loading script"
    // context; the caller has to look at lastError().
    EXPECT_EQ(console.out() + console.err(), "");
}

TEST_F(LuaHost, GlobalsSurviveLaterLoadsAndFailedLoads) {
    ConsoleCapture console;
    // COUNT reads its own earlier value, which tells whether two loads share one Lua state: the
    // first gives 0 + 1 = 1, the second 1 + 1 = 2. With a fresh state per load it would stay at 1.
    std::string first = script("a.lua", "COUNT = (COUNT or 0) + 1  SPEED = 3  function updateGloamer() return vec3(9, 9, 9) end");
    ASSERT_TRUE(lua.loadScript(first));
    ASSERT_TRUE(lua.loadScript(first));
    EXPECT_EQ(lua.getGlobalNumber("COUNT", 0), 2.0f);
    EXPECT_EQ(console.outLines(), (std::vector<std::string>{"Loaded Lua script: " + first, "Loaded Lua script: " + first}));

    ASSERT_TRUE(lua.loadScript(script("b.lua", "OTHER = '7.5'  NAME = 'x'")));
    EXPECT_EQ(lua.getGlobalNumber("SPEED", 0), 3.0f);
    // A string that reads as a number is converted, as Lua does in arithmetic. NAME holds 'x',
    // which does not convert, and UNSET is nil, so both give the caller's default.
    EXPECT_EQ(lua.getGlobalNumber("OTHER", 0), 7.5f);
    EXPECT_EQ(lua.getGlobalNumber("NAME", -1), -1.0f);
    EXPECT_EQ(lua.getGlobalNumber("UNSET", -2), -2.0f);
    // The function from a.lua is still called although b.lua is now the current script, because
    // b.lua did not define one of its own.
    EXPECT_EQ(update({0, 0, 0}), glm::vec3(9, 9, 9));

    // What ran before the error stays defined; the failed file does not become the current script.
    EXPECT_FALSE(lua.loadScript(script("c.lua", "SPEED = 5  error('boom')")));
    EXPECT_EQ(lua.getGlobalNumber("SPEED", 0), 5.0f);
    EXPECT_EQ(lua.currentScript(), dir.path().string() + "/b.lua");
}

TEST(LuaHostRandom, MathRandomFollowsTheRunSeed) {
    // A fixed run seed makes a script's math.random repeatable, like every other random source.
    TempDir dir;
    // The range stays below 2^24, so every possible draw fits a float exactly and the comparisons
    // below lose nothing.
    const std::string path = dir.write("r.lua", "R = math.random(1, 1000000)").string();
    // Sets the seed before the host is built and initialized, and uses a new host for each draw.
    // What is compared is therefore the first number of a fresh generator, not a later one of a
    // running generator.
    auto draw = [&](std::optional<std::uint32_t> seed) {
        setRunSeed(seed);
        ConsoleCapture quiet;
        LuaScriptManager lua;
        EXPECT_TRUE(lua.initialize());
        EXPECT_TRUE(lua.loadScript(path));
        return lua.getGlobalNumber("R", -1);
    };
    const float a = draw(42u), b = draw(42u), c = draw(43u);
    // The run seed outlives this test's hosts, so it is cleared before the checks; otherwise tests
    // that run later would inherit 43.
    setRunSeed(std::nullopt);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(LuaHost, UpdateReceivesTheSituationAndReturnsThePosition) {
    ConsoleCapture console;
    // One function with three kinds of result, chosen by self.x: a plain number above 100, a table
    // with only x above 50, and a full vector otherwise.
    ASSERT_TRUE(lua.loadScript(script("u.lua", R"(
        function updateGloamer(dt, d, visible, player, self)
            print(dt, d, visible, tostring(player), tostring(self), getTerrainHeight(self.x, self.z))
            if self.x > 100 then return 42 end
            if self.x > 50 then return {x = 5} end
            return vec3(self.x + 1, getTerrainHeight(self.x + 1, self.z), self.z)
        end)")));
    // Gives x and z different weights so that swapped arguments would show. At (2, 3) it yields
    // 23, which the script prints; at (3, 3) it yields 33, which becomes the returned height.
    auto ground = [](float x, float z) { return x * 10 + z; };
    EXPECT_EQ(update({2, 0, 3}, 0.5f, ground), glm::vec3(3, 33, 3));
    EXPECT_EQ(console.outLines().back(), "[LUA] 0.5\t7.0\ttrue\tvec3(1.00, 2.00, 3.00)\tvec3(2.00, 0.00, 3.00)\t23.0");
    // Fields absent from a returned table become 0; they are not filled in from self, whose y and
    // z are 1 here.
    EXPECT_EQ(update({60, 1, 1}), glm::vec3(5, 0, 0));
    // A result that is no table leaves the position as it was, and the check below shows that this
    // is not reported as an error.
    EXPECT_EQ(update({200, 1, 1}), glm::vec3(200, 1, 1));
    EXPECT_EQ(console.err(), "");

    // A script need not define the function: the call gives self back and prints nothing.
    EXPECT_EQ(lua.callUpdateFunction("noSuchFunction", 0.1f, 1, false, {}, {4, 5, 6}, LuaScriptManager::HeightFunction()), glm::vec3(4, 5, 6));
    EXPECT_EQ(console.err(), "");
}

TEST_F(LuaHost, RunTimeErrorsKeepThePositionAndARepeatedOneIsReportedOnce) {
    // Fails on odd frames only: never three in a row, so it keeps being called.
    std::string path = script("e.lua", "frame = 0\nfunction updateGloamer(dt, d, v, p, s)\n  frame = frame + 1\n"
                                       "  if frame % 2 == 1 then return vec3(distance(1, 2), 0, 0) end\n  return vec3(frame, 0, 0)\nend");
    ConsoleCapture console;
    ASSERT_TRUE(lua.loadScript(path));
    // The script's counter is raised before the error, so it advances on failed calls too and
    // stays in step with this loop. Frames 1, 3 and 5 fail and keep (1, 1, 1); frames 2, 4 and 6
    // return (frame, 0, 0).
    for (int frame = 1; frame <= 6; ++frame)
        EXPECT_EQ(update({1, 1, 1}), frame % 2 ? glm::vec3(1, 1, 1) : glm::vec3(frame, 0, 0));
    std::string line = "Lua Error - Calling updateGloamer: " + path + ":4: distance() expects two vec3 tables";
    // Three calls failed with the same text, but only the first was written; the other two are
    // held back as a count.
    EXPECT_EQ(console.errLines(), (std::vector<std::string>{line}));
    EXPECT_EQ(lua.lastError(), line.substr(std::string("Lua Error - ").size()));
    // Each success in between starts the count of failures anew, so three failures in total do not
    // stop the script.
    EXPECT_FALSE(lua.isStopped());
    // The count of repeats is reported when something else is.
    ASSERT_FALSE(lua.loadScript(script("bad.lua", "error('other', 0)")));
    EXPECT_EQ(console.errLines(), (std::vector<std::string>{line, "Lua script: previous line repeated 2 more times",
                                                            "Lua Error - Loading script: " + dir.path().string() +
                                                                "/bad.lua: other"}));

    // With a ground known, getTerrainHeight does check its arguments.
    ASSERT_TRUE(lua.loadScript(script("h.lua", "function updateGloamer() return vec3(getTerrainHeight('x', 1)) end")));
    // The bad argument raises inside the script, so the call ends like other run-time errors, with
    // the position unchanged.
    EXPECT_EQ(update({1, 1, 1}, 0.1f, [](float, float) { return 1.0f; }), glm::vec3(1, 1, 1));
    EXPECT_NE(lua.lastError().find("bad argument #1 to 'getTerrainHeight' (number expected, got string)"),
              std::string::npos);
}

TEST_F(LuaHost, AScriptThatFailsEveryFrameIsStoppedLikeARunaway) {
    // Succeeds only for dt above 1, so a test can tell a script that is not called from one that
    // is called and fails.
    const std::string path =
        script("fail.lua", "function updateGloamer(dt)\n  if dt > 1 then return vec3(5, 5, 5) end\n  error('no luck')\nend");
    ConsoleCapture console;
    ASSERT_TRUE(lua.loadScript(path));
    // Runs three frames beyond the limit. Those must not reach Lua: the expected output counts one
    // error and two repeats, where calls that still ran would have raised the count to five.
    for (int frame = 1; frame <= LuaScriptManager::kFailedCallsBeforeStop + 3; ++frame)
        EXPECT_EQ(update({1, 1, 1}), glm::vec3(1, 1, 1));
    EXPECT_TRUE(lua.isStopped());
    // Stopped: it would work now, but is not called until a script is loaded.
    EXPECT_EQ(update({1, 1, 1}, 2.0f), glm::vec3(1, 1, 1));
    const std::string stopped = "Lua script stopped: " + path + " is not called again until a script is loaded";
    EXPECT_EQ(console.errLines(), (std::vector<std::string>{"Lua Error - Calling updateGloamer: " + path + ":3: no luck",
                                                            "Lua script: previous line repeated 2 more times", stopped}));
    // Loading the same unchanged file is enough to lift the stop.
    ASSERT_TRUE(lua.loadScript(path));
    EXPECT_EQ(update({1, 1, 1}, 2.0f), glm::vec3(5, 5, 5));
}

TEST_F(LuaHost, RunawayScriptsAreStoppedOnceAndLeftUntilReloaded) {
    {
        ConsoleCapture console;
        EXPECT_FALSE(lua.loadScript(script("hang.lua", "X = 1\nwhile true do end")));
        EXPECT_NE(lua.lastError().find("script ran too long"), std::string::npos) << lua.lastError();
        // The load was broken off, yet the assignment made before the endless loop stays in the
        // state.
        EXPECT_EQ(lua.getGlobalNumber("X", 0), 1.0f);
    }

    // Has two endless loops, picked by dt: the bare one above 1, the one that catches the error
    // and starts over above 0.5. Anything lower returns normally.
    const std::string loop = script("loop.lua", R"(
        function updateGloamer(dt, d, v, p, self)
            if dt > 1 then while true do end end
            -- Catching the stop with pcall must not keep the script alive either.
            if dt > 0.5 then while true do pcall(function() while true do end end) end end
            return vec3(self.x + 1, 0, 0)
        end)");
    // Loaded once before the loop; each round ends with a reload, so the next one starts from a
    // running script.
    ASSERT_TRUE(lua.loadScript(loop));
    for (float runaway : {2.0f, 0.8f}) {
        SCOPED_TRACE(runaway);
        ConsoleCapture console;
        EXPECT_EQ(update({1, 1, 1}, runaway), glm::vec3(1, 1, 1));
        EXPECT_NE(lua.lastError().find("Calling updateGloamer: "), std::string::npos);
        EXPECT_NE(lua.lastError().find("script ran too long"), std::string::npos) << lua.lastError();
        // One overrun is enough for a stop, unlike ordinary errors, which need several in a row.
        // Its two lines are the error and the notice; the ASSERT also guards the index used next.
        ASSERT_EQ(console.errLines().size(), 2u);
        EXPECT_EQ(console.errLines()[1], "Lua script stopped: " + loop + " is not called again until a script is loaded");
        // Stopped: later frames cost nothing and print nothing, even when the call would now work.
        EXPECT_TRUE(lua.isStopped());
        // With dt at 0.1 the script would return (2, 0, 0), so getting (1, 1, 1) back shows that
        // it was not called.
        EXPECT_EQ(update({1, 1, 1}, 0.1f), glm::vec3(1, 1, 1));
        EXPECT_EQ(console.errLines().size(), 2u);
        // A reload runs it again.
        ASSERT_TRUE(lua.loadScript(loop));
        EXPECT_FALSE(lua.isStopped());
        EXPECT_EQ(update({1, 1, 1}, 0.1f), glm::vec3(2, 0, 0));
    }
}

TEST_F(LuaHost, TheBudgetIsPerCallEvenForALongLivedCoroutine) {
    // A behaviour written as a coroutine made at load time and resumed once per frame: each frame
    // does forty thousand instructions, so together the frames go well past one call's budget.
    ConsoleCapture console;
    // The coroutine keeps x between frames and adds 20000 each time; divided by 1000, frame n must
    // return 20 * n, ending at 1200 for frame 60. A coroutine that was restarted or cut short
    // would break the sequence.
    ASSERT_TRUE(lua.loadScript(script("co.lua", R"(
        local brain = coroutine.wrap(function()
            local x = 0
            while true do
                for i = 1, 20000 do x = x + 1 end
                coroutine.yield(x)
            end
        end)
        function updateGloamer(dt, d, v, p, self) return vec3(brain() / 1000, 0, 0) end)")));
    for (int frame = 1; frame <= 60; ++frame) {
        SCOPED_TRACE(frame);
        // ASSERT and not EXPECT: once one frame is lost, all later sums are off and would only
        // repeat the failure.
        ASSERT_EQ(update({0, 0, 0}).x, 20.0f * frame) << lua.lastError();
    }
    EXPECT_EQ(console.err(), "");
}

TEST_F(LuaHost, GuardedGlobalsAndHostileResultsCannotEscapeProtection) {
    // A "strict" script that raises on unknown globals, returning a table whose fields raise.
    ConsoleCapture console;
    // The function is defined before the metatable goes onto _G, and from then on looking up an
    // undeclared name raises. The host does such lookups itself, outside any script call.
    ASSERT_TRUE(lua.loadScript(script("strict.lua", R"(
        function updateGloamer() return setmetatable({}, {__index = function() error("no field") end}) end
        setmetatable(_G, {__index = function(_, k) error("undeclared " .. k) end}))")));
    // The error raised by the lookup is absorbed and the default comes back, just as for an unset
    // global.
    EXPECT_EQ(lua.getGlobalNumber("MAX_DISTORTION_DISTANCE", 20), 20.0f);
    // The result is still a table, so it is used as a position with its fields missing, which
    // gives zeros and not the old (1, 2, 3).
    EXPECT_EQ(update({1, 2, 3}), glm::vec3(0, 0, 0));
}

// Hostile scripts: each chunk is loaded as a difficulty script; the load must fail with the
// message part given (or succeed when it is empty), and the host must stay usable afterwards.
TEST_F(LuaHost, TheSandboxRefusesWhatADifficultyScriptDoesNotNeed) {
    // The string cases sit on both sides of a 65536-byte limit. string.rep refuses 65537 bytes up
    // front, while 65536 pass; 21845 copies of 'ab' with 21844 separators make 43690 + 21844 =
    // 65534. Joining 65536 and 100 bytes with .. does not go through string.rep, so it fails in
    // the allocation and has a different message. Calls such as table.move with 1e15 elements
    // spend their time inside one library function, and the budget has to end those too.
    struct Case {
        const char* chunk;
        const char* error;
    } cases[] = {
        {"os.exit(3)", "attempt to index a nil value (global 'os')"},
        {"io.read()", "attempt to index a nil value (global 'io')"},
        {"debug.sethook()", "attempt to index a nil value (global 'debug')"},
        {"require('os')", "attempt to call a nil value (global 'require')"},
        {"dofile('x.lua')", "attempt to call a nil value (global 'dofile')"},
        {"loadfile('x.lua')", "attempt to call a nil value (global 'loadfile')"},
        {"package.loadlib('x', 'y')", "attempt to index a nil value (global 'package')"},
        {"assert(load(string.dump(function() end), 'bin', 'b'))", "attempt to load a binary chunk (mode is 't')"},
        {"assert(load(string.dump(function() end)))", "attempt to load a binary chunk (mode is 't')"},
        {"assert(load('return 1', 'text', 'bt') ~= nil)", ""},
        {"setmetatable({}, {__gc = function() while true do end end})", "__gc metamethods are not allowed"},
        {"getmetatable(vec3()).__gc = print", "attempt to index a string value"},
        {"setmetatable(vec3(), nil)", "cannot change a protected metatable"},
        {"local s = string.rep('x', 1e9)", "resulting string too large"},
        {"local s = string.rep('x', 65537)", "resulting string too large"},
        {"local s = string.rep('ab', 32768) .. string.rep('!', 100)", "not enough memory"},
        {"assert(#string.rep('x', 65536) == 65536 and #string.rep('ab', 21845, '-') == 65534)", ""},
        {"local t = {} for i = 1, 1e8 do t[i] = i end", "script ran too long"},
        {"local t = {} for i = 1, 1e8 do t[i] = {} end", "script ran too long"},
        {"local s = string.rep('', 1e15) assert(s == '')", ""},
        {"local s = string.rep('', 1e15, '') .. string.rep('ab', 0)", ""},
        {"table.move({}, 1, 1e15, 1)", "script ran too long"},
        {"table.insert(setmetatable({}, {__len = function() return 1e15 end}), 1, 0)", "script ran too long"},
        {"for i = 1, 1e6 do local s = string.rep('x', 6e4) end", "script ran too long"},
        {"load(function() return nil end)", "bad argument #1 to 'load' (string expected, got function)"},
        {"assert(load('return 2')() == 2 and load('x =', 'bad') == nil)", ""},
        {"collectgarbage()", "collectgarbage(\"collect\") is not allowed in game scripts; only \"count\" is"},
        {"collectgarbage('stop')", "collectgarbage(\"stop\") is not allowed"},
        {"assert(collectgarbage('count') > 0)", ""},
        // xpcall as a script knows it, with its handler run after the error.
        {"local ok, a, b = xpcall(function(x) return x, 2 end, print, 1) assert(ok and a == 1 and b == 2)", ""},
        {"local ok, m = xpcall(error, function(m) return 'handled ' .. m end, 'e', 0) "
         "assert(not ok and m == 'handled e')",
         ""},
        {"local ok, m = xpcall(error, function() error('again', 0) end, 'e') assert(not ok and m == 'again')", ""},
        {"local ok, m = xpcall(function() return ('x'):rep(33000) .. ('x'):rep(33000) end, error) "
         "assert(not ok and m == 'not enough memory')",
         ""},
        {"xpcall(print)", "bad argument #2 to 'xpcall' (function expected, got no value)"},
        {"local co = coroutine.wrap(function() return xpcall(function() coroutine.yield(1) return 2 end, print) end) "
         "assert(co() == 1) local ok, v = co() assert(ok and v == 2)",
         ""},
        // Pattern errors name the script's line, as the standard functions' do.
        {"string.find('abc', '[a')", "hostile.lua:1: malformed pattern (missing ']')"},
        {"string.match('abc', '(a)%2')", "hostile.lua:1: invalid capture index %2"},
        {"string.gsub('abc', '^%', '')", "hostile.lua:1: malformed pattern (ends with '%')"},
        {"table.remove(setmetatable({}, {__len = function() return 1e15 end}), 1)", "script ran too long"},
        {"assert(table.concat({1, 2, 3}, ',') == '1,2,3' and math.PI and coroutine.wrap(function() end))", ""},
        // Ordinary list work stays far inside the budget (small enough that a sanitizer build on a
        // busy machine is far inside it too: the budget is processor time).
        {"local t = {} for i = 1, 100 do table.insert(t, i) end "
         "for i = 1, 10 do table.insert(t, 1, i) table.remove(t, 1) table.remove(t) end "
         "table.sort(t, function(a, b) return a > b end) assert(#table.concat(t, ' ', 1, 50) > 0)",
         ""},
    };
    // Run on each host after its case, to show that neither a refusal nor a broken-off loop leaves
    // it unable to load and call a script.
    const std::string ok = script("ok.lua", "function updateGloamer(dt, d, v, p, self) return vec3(4, 5, 6) end");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        // A host of its own for each case: a refused allocation makes Lua collect in full, and the
        // collection is charged to the call. Left over from earlier cases, the garbage of the
        // stopped loops would put a sanitizer build near the processor-time budget by itself.
        LuaScriptManager host;
        ConsoleCapture console;
        ASSERT_TRUE(host.initialize());
        // The file name is part of the check: the pattern error cases expect "hostile.lua:1:" in
        // the message.
        const bool loaded = host.loadScript(script("hostile.lua", c.chunk));
        if (*c.error == '\0') {
            EXPECT_TRUE(loaded) << host.lastError();
        } else {
            EXPECT_FALSE(loaded);
            // Searches for a part of the message, because the full text also carries the temporary
            // path.
            EXPECT_NE(host.lastError().find(c.error), std::string::npos) << host.lastError();
        }
        EXPECT_LT(host.memoryInUse(), LuaScriptManager::kMemoryLimit);
        // Still a working host.
        ASSERT_TRUE(host.loadScript(ok)) << host.lastError();
        EXPECT_EQ(host.callUpdateFunction("updateGloamer", 0.016f, 7.0f, true, {1, 2, 3}, {0, 0, 0}, nullptr),
                  glm::vec3(4, 5, 6));
    }
}

TEST_F(LuaHost, PrecompiledScriptFilesAreRefused) {
    // What luac writes: the binary signature first. Lua does not verify such chunks, so they never run.
    ConsoleCapture console;
    // The explicit length is needed because the literal contains a zero byte; built from the
    // pointer alone, the string would end there.
    const std::string path = script("bin.lua", std::string("\x1bLua\x54\x00\x19\x93\r\n\x1a\n\x04\x08\x08", 15));
    EXPECT_FALSE(lua.loadScript(path));
    // No line number follows the path here, since the chunk is turned down before any of it is
    // compiled.
    EXPECT_EQ(lua.lastError(), "Loading script: " + path + ": attempt to load a binary chunk (mode is 't')");
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Lua Error - " + lua.lastError()});
}

TEST_F(LuaHost, MemoryErrorsInTheUpdateFailOnlyThatFrame) {
    ConsoleCapture console;
    // Each half is 40000 bytes and passes on its own; joined they would be 80000, more than a
    // single string may have. The total in use is far below the cap, so only this one allocation
    // fails.
    ASSERT_TRUE(lua.loadScript(script("greedy.lua", R"(
        local half = string.rep('x', 40000)
        function updateGloamer(dt, d, v, p, self)
            if dt > 1 then local whole = half .. half end
            return vec3(1, 0, 0)
        end)")));
    EXPECT_EQ(update({3, 3, 3}, 2.0f), glm::vec3(3, 3, 3));
    EXPECT_NE(lua.lastError().find("Calling updateGloamer: not enough memory"), std::string::npos) << lua.lastError();
    // A memory error counts as an ordinary failure and not as an overrun, so one of them does not
    // stop the script.
    EXPECT_FALSE(lua.isStopped());
    EXPECT_EQ(update({3, 3, 3}, 0.1f), glm::vec3(1, 0, 0));
}

TEST_F(LuaHost, TheHostsOwnWorkAtTheMemoryCapIsAnOrdinaryError) {
    // Each load keeps what it could allocate before the cap or the budget stopped it, so a few
    // loads fill the state; an update then fills what is left, so the host itself must allocate
    // (the argument tables, a global's name, a chunk's name) with little or no memory left.
    // Whatever fails is a reported error, never the end of the process.
    ConsoleCapture console;
    // The chain is a global, so each load adds to what earlier ones left: 40 strings of about
    // 60000 bytes, some 2.4 MB, then small tables until something gives out. updateGloamer is
    // defined before the filling starts, so it exists even though the load fails. CAP has to match
    // kMemoryLimit; with dt above 1 the function fills to within about 80 bytes of it.
    const std::string fill = script("fill.lua", R"(
        local CAP = 32 * 1024 * 1024
        function updateGloamer(dt, d, v, p, self)
            if dt > 1 then
                while collectgarbage('count') * 1024 < CAP - 80 do chain = {chain} end
            end
            return vec3(1, 2, 3)
        end
        -- A chain, not a growing list: no big block is ever needed, so the state fills to the last bytes.
        local piece = string.rep('x', 60000)
        for i = 1, 40 do chain = {piece .. i, chain} end
        for i = 1, 1e6 do chain = {chain} end)");
    // Stops once less than 64 KiB remain, or after 30 loads if the state does not fill. Each load
    // is expected to fail, on memory or on the budget.
    for (int i = 0; i < 30 && lua.memoryInUse() + (64u << 10) < LuaScriptManager::kMemoryLimit; ++i)
        EXPECT_FALSE(lua.loadScript(fill));
    // Without this check the rounds below could pass on a state with plenty of room and prove
    // nothing.
    ASSERT_GT(lua.memoryInUse() + (64u << 10), LuaScriptManager::kMemoryLimit);
    for (int round = 0; round < 4; ++round) {
        // The result is ignored, since this call only serves to use up the remaining bytes.
        update({7, 7, 7}, 2.0f);
        const glm::vec3 next = update({7, 7, 7});
        // Both outcomes are valid: the call failed or was not made and the position stays, or
        // there was just enough memory and the script answered.
        EXPECT_TRUE(next == glm::vec3(7, 7, 7) || next == glm::vec3(1, 2, 3));
        // A new name each round, so that the host has to allocate it. An unset global and a failed
        // allocation give the same default, so the expected value is 4 either way.
        EXPECT_EQ(lua.getGlobalNumber("NOT_A_NAME_THE_STATE_HAS_SEEN_" + std::to_string(round), 4.0f), 4.0f);
        lua.loadScript(fill);
        // Allows equality, unlike the sandbox test above, because here the state is filled right
        // up to the cap.
        EXPECT_LE(lua.memoryInUse(), LuaScriptManager::kMemoryLimit);
    }
    for (const std::string& line : console.errLines()) {
        // The last condition is a starts-with test: it accepts the repeat counts and stop notices,
        // which name no cause themselves.
        const bool known = line.find("not enough memory") != std::string::npos ||
                           line.find("script ran too long") != std::string::npos ||
                           line.rfind("Lua script", 0) == 0;
        EXPECT_TRUE(known) << line;
    }
}

}  // namespace
