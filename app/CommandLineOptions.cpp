/*
 * Turns the argument array into a CommandLineOptions by comparing each argument with the known
 * names. The help check and the usage text stand apart from that parser: neither reads or fills
 * the struct. Each function depends only on what it is passed, so they can be called in any order.
 */
#include "app/CommandLineOptions.h"

#include <cstring>

// A repeated option overwrites its earlier value: "--filename a --filename b" leaves "b".
CommandLineOptions parseCommandLine(int argc, const char* const* argv) {
    CommandLineOptions o;
    // Starts at 1 because argv[0] is conventionally the program's own name.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A value option's value is not skipped: it is itself compared on the next pass.
        bool hasValue = i + 1 < argc;
        // With "--filename --run_headless", the first pass stores "--run_headless" as the name and
        // the second also switches headless mode on.
        if (std::strcmp(arg, "--run_headless") == 0) {
            o.runHeadless = true;
        } else if (std::strcmp(arg, "--filename") == 0 && hasValue) {
            // The flag records that the option was present, which the string alone cannot tell
            // when the value given is empty.
            o.filenameGiven = true;
            o.filename = argv[i + 1];
        } else if (std::strcmp(arg, "--init_camera") == 0 && hasValue) {
            o.cameraSettingsGiven = true;
            o.cameraSettingsPath = argv[i + 1];
        } else if (std::strcmp(arg, "--init_renderer") == 0 && hasValue) {
            o.rendererSettingsGiven = true;
            o.rendererSettingsPath = argv[i + 1];
        }
    }
    return o;
}

// Looks at every argument after the first, including one that is another option's value:
// "--filename -h" counts as a help request.
bool helpRequested(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

// Plain text with no link to the parsing: parseCommandLine passes over "--seed 7" although it is
// listed here. A new option needs both a line in this list and code that reads it.
std::vector<std::string> usageLines() {
    return {
        "Usage: vesk-gloamer [--run_headless] [--filename NAME] [--init_camera FILE] [--init_renderer FILE]",
        "                    [--seed N] [--fixed_dt SECONDS] [--script FILE] [--capture_at SECONDS]...",
        "                    [--quit_after SECONDS] [--frame_stats] [--window_size WIDTHxHEIGHT]",
        "                    [--settings FILE] [--help]",
        "  --run_headless         render one frame, write it as a plain PPM (screenshot.ppm) and exit",
        "  --filename NAME        the screenshot is written to NAME.ppm (the folder must exist)",
        "  --init_camera FILE     read FILE instead of assets/settings/camera.ini",
        "  --init_renderer FILE   read FILE instead of assets/settings/renderer.ini",
        "  --seed N               every random source derives from N (0 to 4294967295)",
        "  --fixed_dt SECONDS     every frame advances the game by exactly this much (0.0001 to 1)",
        "  --script FILE          play the timed input events of FILE through the window's callbacks",
        "  --capture_at SECONDS   save the frame shown at that game time as NAME_tSECONDS.ppm and .png",
        "  --quit_after SECONDS   close the window normally after that much game time",
        "  --frame_stats          print frame-time statistics at exit",
        "  --window_size WxH      window, screenshot and captures at W x H pixels instead of window.ini's",
        "  --settings FILE        the player's settings file to use (a --script run uses no other)",
        "  --help, -h             print this list and exit",
        "Run from the folder that holds assets/. Exit status: 0 after a normal close, 1 after a failure.",
    };
}
