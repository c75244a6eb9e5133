/*
 * Drives a run from its command line: it sets the game's clock, feeds scripted input, takes
 * captures, ends the run and gathers frame statistics. setUpRun comes first and decides whether
 * there is a script. In each pass runFrameTime advances gameTime before playScriptInput and
 * afterFrameSwap compare events, captures and the quit time with it, so all of them follow the
 * same clock. The playing work is bracketed by its own pair of calls, and reportRunStatistics
 * closes the last frame at the end.
 */
#include "app/RunControl.h"

#include "app/CapturePng.h"
#include "core/Console.h"
#include "app/FrameStats.h"
#include "app/Framework.h"
#include "core/RandomSeed.h"
#include "app/RunScript.h"
#include "game/HudMessage.h"
#include "physics/PhysXPlayerCamera.h"
#include "world/Terrain.h"
#include "render/gl.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

namespace {
// Counts the calling thread's CPU time, so time spent blocked or in other threads is left out. Two
// readings can be subtracted only when both come from the same thread.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// "2.5" -> "t2.5": a capture name for a command-line capture time.
std::string timeCaptureName(double seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "t%g", seconds);
    return buffer;
}

// False when either file could not be written.
bool saveCapture(const std::string& file, unsigned width, unsigned height) {
    // saveScreenshot prints its own line when the file cannot be written.
    if (!saveScreenshot(file, width, height)) return false;
    // The PNG is made from the PPM just written, so the screenshot has to succeed first.
    const bool png = writePngFromPpm(file + ".ppm", file + ".png");
    if (!png) logErr("Could not write capture " + file + ".png");
    logOut("Captured frame " + file + ".ppm");
    return png;
}
}  // namespace

bool RunControl::setUpRun(int argc, const char* const* argv) {
    RunOptionsResult parsed = parseRunOptions(argc, argv);
    if (!parsed.error.empty()) {
        logErr(parsed.error);
        return false;
    }
    options = parsed.options;
    if (!options.scriptPath.empty()) {
        ScriptParseResult loaded = loadRunScript(options.scriptPath);
        if (!loaded.error.empty()) {
            logErr("Input script refused: " + loaded.error);
            return false;
        }
        script = std::make_unique<RunScriptPlayer>(std::move(loaded.events));
    }
    // A copy, because afterFrameSwap erases each time once it is handled while the options stay
    // whole.
    pendingCaptureTimes = options.captureTimes;
    if (options.seed) setRunSeed(options.seed);
    return true;
}

float RunControl::runFrameTime(float clockDt) {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier start and adds no sample. framePlaying still describes the
    // frame that just ended, so it must be read before it is cleared below.
    if (options.frameStats && lastFrameStart)
        stats.addFrame(std::chrono::duration<double>(now - *lastFrameStart).count(), framePlaying);
    lastFrameStart = now;
    framePlaying = false;
    // A fixed frame time replaces the game's step only; the statistics above keep measuring real
    // time.
    const float dt = options.fixedFrameTime ? *options.fixedFrameTime : clockDt;
    gameTime += dt;
    return dt;
}

void RunControl::playScriptInput(GLFWwindow* window) {
    if (!script) return;
    // The callbacks start-up registered: setting a callback hands back the one it replaces. They stay
    // with the run from now on, and the window reports nothing by itself.
    if (!callbacksTaken) {
        // Done once only: a second round would get back the nulls set here and lose the real
        // callbacks.
        callbacksTaken = true;
        scriptedCallbacks.key = glfwSetKeyCallback(window, nullptr);
        scriptedCallbacks.mouseButton = glfwSetMouseButtonCallback(window, nullptr);
        scriptedCallbacks.cursor = glfwSetCursorPosCallback(window, nullptr);
        scriptedCallbacks.scroll = glfwSetScrollCallback(window, nullptr);
    }
    const ScriptedCallbacks& cb = scriptedCallbacks;
    ScriptInputTarget target;
    if (cb.key) {
        target.key = [window, key = cb.key](int k, int action, int mods) {
            key(window, k, glfwGetKeyScancode(k), action, mods);
        };
    }
    if (cb.mouseButton) {
        target.mouseButton = [window, button = cb.mouseButton](int b, int action, int mods) {
            button(window, b, action, mods);
        };
    }
    if (cb.cursor) target.cursor = [window, cursor = cb.cursor](double x, double y) { cursor(window, x, y); };
    if (cb.scroll) target.scroll = [window, scroll = cb.scroll](double dx, double dy) { scroll(window, dx, dy); };
    // The same operations the R key and the death turn use.
    target.placePlayer = [](float x, float z) {
        if (auto* player = dynamic_cast<PhysXPlayerCamera*>(gPlayer)) setPlayerPosition(player, gTerrain, x, z);
        else logErr("Input script: no player to place");
    };
    target.setView = [](float yaw, float pitch) {
        if (!gPlayer) {
            logErr("Input script: no player view to set");
            return;
        }
        gPlayer->setYaw(yaw);
        gPlayer->setPitch(pitch);
    };
    script->dispatchInput(gameTime, target);
}

// No value means that no script is playing, which differs from false, a key the script is not
// holding.
std::optional<bool> RunControl::scriptedKeyHeld(int key) const {
    if (!script) return std::nullopt;
    return script->keyHeld(key);
}

bool RunControl::scriptedCursor(double& x, double& y) const {
    if (!script) return false;
    x = script->cursorX();
    y = script->cursorY();
    return true;
}

// Marks the current frame as a playing one for the sample that the next runFrameTime or the final
// report adds. endPlayingWork must follow on the same thread, as it subtracts this start.
void RunControl::beginPlayingWork() {
    if (!options.frameStats) return;
    framePlaying = true;
    playingWorkStart = threadCpuSeconds();
}

void RunControl::endPlayingWork() {
    if (options.frameStats) stats.addPlayingWork(threadCpuSeconds() - playingWorkStart);
}

bool RunControl::afterFrameSwap(GLFWwindow* window, unsigned width, unsigned height, const std::string& baseName,
                                const HudMessage& message) {
    bool captured = true;
    for (auto it = pendingCaptureTimes.begin(); it != pendingCaptureTimes.end();) {
        // A time is due on the first frame that reaches or passes it: with steps of 0.25, a
        // capture at 1.1 is taken at 1.25 but still named t1.1. Several times due together each
        // get their own files.
        if (*it <= gameTime) {
            // saveCapture stands before the && so that an earlier failure does not skip the
            // remaining captures.
            captured = saveCapture(baseName + "_" + timeCaptureName(*it), width, height) && captured;
            it = pendingCaptureTimes.erase(it);
        } else {
            ++it;
        }
    }
    if (script) {
        // The HUD's messages are what a player reads after a click; a scripted run prints each new one.
        if (!message.text.empty() && (message.text != lastHudMessage || message.timer > lastHudTimer))
            logOut("HUD message: " + message.text);
        // Remembered every frame, so a timer that has risen marks the same text as shown again:
        // going from 2.0 to 1.9 prints nothing, from 1.9 to 3.0 prints it.
        lastHudMessage = message.text;
        lastHudTimer = message.timer;
        for (const std::string& name : script->takeCaptures(gameTime))
            captured = saveCapture(baseName + "_" + name, width, height) && captured;
        if (script->quitDue(gameTime)) glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
    if (options.quitAfter && *options.quitAfter <= gameTime) glfwSetWindowShouldClose(window, GLFW_TRUE);
    // A capture is what the run was for: without it the run has failed, and goes no further.
    if (!captured) glfwSetWindowShouldClose(window, GLFW_TRUE);
    return captured;
}

// Each call adds a sample for the frame still open, so calling it twice would count that frame
// twice.
void RunControl::reportRunStatistics() {
    if (!options.frameStats) return;
    // The last pass ends here, so every frame has its sample.
    if (lastFrameStart)
        stats.addFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - *lastFrameStart).count(),
                       framePlaying);
    for (const std::string& line : stats.reportLines()) logOut(line);
}
