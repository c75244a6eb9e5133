#pragma once
// The four command-line options: headless run, screenshot name, replacement settings files.
#include <string>
#include <vector>

struct CommandLineOptions {
    bool runHeadless = false;
    bool cameraSettingsGiven = false;
    bool rendererSettingsGiven = false;
    bool filenameGiven = false;
    std::string filename;
    std::string cameraSettingsPath;
    std::string rendererSettingsPath;
};

// Reads "--run_headless", "--filename" value, "--init_camera" value, "--init_renderer" value.
// Unknown arguments are ignored; a value option given as the last argument is ignored.
CommandLineOptions parseCommandLine(int argc, const char* const* argv);

// True when "--help" or "-h" is among the arguments: start-up prints usageLines() and exits 0.
bool helpRequested(int argc, const char* const* argv);
// Every option the game reads, one line each, as the README lists them.
std::vector<std::string> usageLines();
