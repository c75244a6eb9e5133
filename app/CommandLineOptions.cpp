#include "app/CommandLineOptions.h"

#include <cstring>

CommandLineOptions parseCommandLine(int argc, const char* const* argv) {
    CommandLineOptions o;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A value option's value is not skipped: it is itself compared on the next pass.
        bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--run_headless") == 0) {
            o.runHeadless = true;
        } else if (std::strcmp(arg, "--filename") == 0 && hasValue) {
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
