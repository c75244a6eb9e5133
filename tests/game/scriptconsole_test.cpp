#include "game/ScriptConsole.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ScriptConsole, LongTextIsCutWithItsLength) {
    const std::string fits(ScriptConsole::kMaxTextLength, 'a');
    EXPECT_EQ(ScriptConsole::cut(fits), fits);
    const std::string longer = fits + "bc";
    EXPECT_EQ(ScriptConsole::cut(longer), fits + "... [cut: " + std::to_string(longer.size()) + " bytes in all]");
    // The start of a text known to be longer.
    EXPECT_EQ(ScriptConsole::cut("abc", 10'000'000), "abc... [cut: 10000000 bytes in all]");
}

TEST(ScriptConsole, ARepeatedLineIsWrittenOnceThenCounted) {
    ConsoleCapture console;
    {
        ScriptConsole script;
        for (int i = 0; i < 4; ++i) script.error("Lua Error - same");
        // Repeats are counted per stream: a print between them does not end the run.
        script.print("[LUA] a");
        script.error("Lua Error - same");
        script.print("[LUA] a");
        script.print("[LUA] b");
        script.error("Lua Error - other");
        // A load or a stop flushes: the next line is written even when it is the same.
        script.flush();
        script.error("Lua Error - other");
        script.error("Lua Error - other");
    }  // and so does the end of the host
    EXPECT_EQ(console.errLines(),
              (std::vector<std::string>{"Lua Error - same", "Lua script: previous line repeated 4 more times",
                                        "Lua Error - other", "Lua Error - other",
                                        "Lua script: previous line repeated 1 more times"}));
    EXPECT_EQ(console.outLines(),
              (std::vector<std::string>{"[LUA] a", "Lua script: previous line repeated 1 more times", "[LUA] b"}));
}

TEST(ScriptConsole, OneCallPrintsOnlySoManyLines) {
    ConsoleCapture console;
    ScriptConsole script;
    for (int call = 0; call < 2; ++call) {
        script.beginCall();
        for (int i = 0; i < 3 * ScriptConsole::kMaxPrintsPerCall; ++i) script.print("[LUA] " + std::to_string(i));
    }
    const std::string note = "Lua script: more than " + std::to_string(ScriptConsole::kMaxPrintsPerCall) +
                             " lines printed in one call; the rest of this call's output is dropped";
    const std::vector<std::string> lines = console.outLines();
    ASSERT_EQ(lines.size(), 2u * (ScriptConsole::kMaxPrintsPerCall + 1));
    const int last = ScriptConsole::kMaxPrintsPerCall - 1;
    EXPECT_EQ(lines[last], "[LUA] " + std::to_string(last));
    EXPECT_EQ(lines[ScriptConsole::kMaxPrintsPerCall], note);
    EXPECT_EQ(lines.back(), note);
    // Errors are not limited by the prints.
    script.error("Lua Error - x");
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Lua Error - x"});
}

}  // namespace
