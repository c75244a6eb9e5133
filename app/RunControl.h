#pragma once
// The edge between the main loop and a repeatable run (seed, fixed frame time, input script,
// captures, frame statistics), owned by the run's AppContext. Without the run options every
// function here is a pass-through: the clock's frame time, the window's keys and cursor, no
// captures, no statistics.
#include "app/FrameStats.h"
#include "app/RunOptions.h"
#include "app/RunScript.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;
struct HudMessage;

class RunControl {
public:
    // Reads the run options and the input script; fixes the run seed. Call right after the framework's
    // command line, before anything random. On a bad option or script it prints the reason (standard
    // error) and returns false: the caller exits with status 1 before any window opens.
    bool setUpRun(int argc, const char* const* argv);
    const RunOptions& runOptions() const { return options; }

    // This frame's time step: the fixed frame time when one is set, else `clockDt`. Also advances the
    // run's game time and closes the previous frame's real-time sample (a frame's real time runs from
    // the start of its pass to the start of the next).
    float runFrameTime(float clockDt);
    // Game time of the current frame: the sum of every frame's time step so far.
    double runGameTime() const { return gameTime; }

    // Right after glfwPollEvents: feeds the script events now due through the window's registered
    // callbacks, as if the window had delivered them. On its first call it takes those callbacks off
    // the window, so that what the window itself reports (a cursor warped by the X server, a key
    // pressed on the display) no longer reaches a scripted run: the script alone decides the input.
    void playScriptInput(GLFWwindow* window);

    // The script's answer to the loop's held-key and cursor queries (app/FrameInput.h): a value
    // while a script runs (it alone decides then), nothing when the window decides.
    std::optional<bool> scriptedKeyHeld(int key) const;
    bool scriptedCursor(double& x, double& y) const;

    // Around the playing state's work, for the CPU-time statistics.
    void beginPlayingWork();
    void endPlayingWork();

    // Right after the buffer swap: saves the captures now due, as <baseName>_<capture>.ppm plus a PNG
    // copy, prints each new HUD message of a scripted run ("HUD message: " + text), and asks the
    // window to close once the quit time is reached. False when a capture could not be written: the
    // window is then asked to close and the run must end with status 1.
    bool afterFrameSwap(GLFWwindow* window, unsigned width, unsigned height, const std::string& baseName,
                        const HudMessage& message);

    // After the loop: prints the frame statistics when they were asked for.
    void reportRunStatistics();

private:
    RunOptions options;
    std::unique_ptr<RunScriptPlayer> script;
    FrameStats stats;
    double gameTime = 0.0;
    std::optional<std::chrono::steady_clock::time_point> lastFrameStart;
    double playingWorkStart = 0.0;
    bool framePlaying = false;
    std::vector<double> pendingCaptureTimes;
    // The last HUD message a scripted run printed, and its timer then.
    std::string lastHudMessage;
    float lastHudTimer = 0.0f;
    // The window's input callbacks, held by a scripted run instead of the window (see playScriptInput).
    struct ScriptedCallbacks {
        void (*key)(GLFWwindow*, int, int, int, int) = nullptr;
        void (*mouseButton)(GLFWwindow*, int, int, int) = nullptr;
        void (*cursor)(GLFWwindow*, double, double) = nullptr;
        void (*scroll)(GLFWwindow*, double, double) = nullptr;
    };
    ScriptedCallbacks scriptedCallbacks;
    bool callbacksTaken = false;
};
