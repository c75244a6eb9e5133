#pragma once
// Command-line options for repeatable runs (tests, measurements). They sit beside the four
// framework options, which parseCommandLine reads; parseRunOptions ignores those and they ignore these.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    // "--seed N": every random stream derives from N instead of the operating system's source.
    std::optional<std::uint32_t> seed;
    // "--fixed_dt SECONDS": every frame advances the game by this much instead of the clock's time.
    std::optional<float> fixedFrameTime;
    // "--script FILE": timed input events played through the window's own callbacks.
    std::string scriptPath;
    // "--capture_at SECONDS" (repeatable): save the frame shown at that game time.
    std::vector<double> captureTimes;
    // "--quit_after SECONDS": close the window normally once that much game time has passed.
    std::optional<double> quitAfter;
    // "--frame_stats": print frame-time statistics at exit.
    bool frameStats = false;
    // "--window_size WIDTHxHEIGHT" (tests): the window, the screenshots and the captures take this
    // size instead of window.ini's; 0 leaves window.ini's.
    int windowWidth = 0;
    int windowHeight = 0;
    // "--settings FILE": the player's settings file to read and write instead of the default one
    // (the only one a scripted run uses).
    std::string settingsPath;
};

// Shortest fixed frame time a run accepts (seconds).
constexpr float kMinFixedFrameTime = 0.0001f;

struct RunOptionsResult {
    RunOptions options;
    // Empty when the command line is usable; else the one line to print before exiting with status 1.
    std::string error;
};

// Reads the options above from the arguments after the program name. Other arguments are left alone.
RunOptionsResult parseRunOptions(int argc, const char* const* argv);

// Strict number parsing shared with the input script: the whole text must be a finite number.
std::optional<double> parseNumber(const std::string& text);
