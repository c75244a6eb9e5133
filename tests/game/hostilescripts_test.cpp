// Every hostile script of the script host's fuzz corpus, run through the host as a difficulty
// script for a couple of seconds of frames: none may crash, hang, flood the console or hand the
// Gloamer a position it cannot stand at, and each is reported the way it should be.
#include "game/LuaScriptManager.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

const std::string kStopped = "Lua script stopped: ";

double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

int linesWith(const std::vector<std::string>& lines, const std::string& part) {
    auto has = [&](const std::string& line) { return line.find(part) != std::string::npos; };
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), has));
}

TEST(HostileScripts, AreStoppedOrRefusedAndNeverFloodTheConsole) {
    enum Stops { No, Yes, Either };
    struct Case {
        const char* file;
        // A part of the error line it must cause exactly `times` times (none: no error line at
        // all); with times -1, every error line has it.
        const char* error;
        int times;
        // Whether it ends stopped until a script is loaded.
        Stops stops;
    };
    const char* const kTooLong = "script ran too long (more than ";
    const Case cases[] = {
        {"xpcall-looping-handler.lua", kTooLong, 1, Yes},
        {"xpcall-budget-escape.lua", kTooLong, 1, Yes},
        {"close-handler.lua", kTooLong, 1, Yes},
        {"pattern-backtracking.lua", kTooLong, 1, Yes},
        {"pattern-short-subject.lua", kTooLong, 1, Yes},
        {"pattern-long-class.lua", kTooLong, 1, Yes},
        {"string-compare.lua", kTooLong, 1, Yes},
        {"inside-old-budget.lua", kTooLong, 1, Yes},
        {"memory-cap-every-frame.lua", kTooLong, 1, Yes},
        {"endless-recursion.lua", kTooLong, 1, Yes},
        {"concat-huge-result.lua", kTooLong, 1, Yes},
        {"gsub-growing-result.lua", kTooLong, 1, Yes},
        {"format-huge-result.lua", kTooLong, 1, Yes},
        // Sits at the memory cap: the host's own allocations may fail now and then, as ordinary
        // errors, and Lua's collections there may stop it.
        {"fill-memory.lua", "Calling updateGloamer: ", -1, Either},
        // Errors every frame: reported once, stopped after a few frames.
        {"collect-big-heap.lua", "collectgarbage(\"collect\") is not allowed in game scripts", 1, Yes},
        {"load-huge-chunk.lua", "resulting string too large", 1, Yes},
        {"load-endless-reader.lua", "bad argument #1 to 'load' (string expected, got function)", 1, Yes},
        {"error-flood.lua", "Calling updateGloamer: xxxxxxxxxx", 1, Yes},
        // Three unusable positions, never three frames in a row.
        {"infinite-position.lua", "is not finite or too far away; the Gloamer stays where it is", 3, No},
        {"plain-find.lua", nullptr, 0, No},
        {"print-flood.lua", nullptr, 0, No},
        {"heavy-but-inside.lua", nullptr, 0, No},
    };
    constexpr int kFrames = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (sourceDir() / "fuzz/corpus/scripthost" / c.file).string();
        std::vector<std::string> out, err;
        double worstMs = 0, worstCpuMs = 0;
        long long mostWork = 0;
        {
            ConsoleCapture console;
            LuaScriptManager lua;
            ASSERT_TRUE(lua.initialize());
            ASSERT_TRUE(lua.loadScript(path)) << lua.lastError();
            glm::vec3 self{10.0f, 0.0f, 10.0f};
            for (int frame = 0; frame < kFrames; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = threadMilliseconds();
                self = lua.callUpdateFunction("updateGloamer", 1.0f / 60.0f, 12.0f, frame % 2 == 0, {0, 1.6f, 0}, self,
                                              [](float x, float z) { return 0.01f * (x + z); });
                worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start).count());
                worstCpuMs = std::max(worstCpuMs, threadMilliseconds() - cpuStart);
                mostWork = std::max(mostWork, lua.budget().used());
                ASSERT_TRUE(LuaScriptManager::isUsablePosition(self)) << frame;
                ASSERT_LE(lua.memoryInUse(), LuaScriptManager::kMemoryLimit);
            }
            if (c.stops != Either) {
                EXPECT_EQ(lua.isStopped(), c.stops == Yes) << lua.lastError();
            }
            // The budget's own count: a call's work overshoots its limit by at most one charged
            // step, the largest being one allocation.
            constexpr auto kLargestCharge =
                static_cast<long long>(LuaScriptManager::kMemoryLimit / LuaScriptManager::kBytesPerInstruction);
            EXPECT_LT(mostWork, ScriptBudget::kInstructions + kLargestCharge);
            out = console.outLines();
            err = console.errLines();
        }
        std::printf("%-28s worst frame %7.2f ms (processor %5.2f ms), most work %8lld\n", c.file, worstMs, worstCpuMs,
                    mostWork);
        // Loaded once; the rest is what the script caused.
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.front(), "Lua scripting system initialized successfully");
        const int stopLines = linesWith(err, kStopped);
        if (c.stops != Either) {
            EXPECT_EQ(stopLines, c.stops == Yes ? 1 : 0);
        }
        if (!c.error) {
            EXPECT_EQ(err, std::vector<std::string>{});
        } else if (c.times >= 0) {
            EXPECT_EQ(linesWith(err, c.error), c.times);
        } else {
            EXPECT_LE(stopLines, 1);
            for (const std::string& line : err)
                EXPECT_TRUE(line.find(c.error) != std::string::npos || line.rfind("Lua script", 0) == 0) << line;
        }
        for (const auto* lines : {&out, &err}) {
            // A cut line keeps its first bytes and a note of its length.
            for (const std::string& line : *lines)
                EXPECT_LT(line.size(), ScriptConsole::kMaxTextLength + 150) << line.substr(0, 80);
            EXPECT_LE(lines->size(), static_cast<std::size_t>(kFrames * (ScriptConsole::kMaxPrintsPerCall + 2) + 4));
        }
    }
}

}  // namespace
