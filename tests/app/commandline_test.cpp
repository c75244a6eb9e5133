#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLineOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vesk-gloamer");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, Options) {
    struct Case {
        std::vector<const char*> args;
        bool headless;
        const char* filename;  // nullptr: not given
        const char* camera;
        const char* renderer;
    };
    const Case cases[] = {
        {{}, false, nullptr, nullptr, nullptr},
        {{"--run_headless"}, true, nullptr, nullptr, nullptr},
        {{"--run_headless", "--filename", "out/frame"}, true, "out/frame", nullptr, nullptr},
        // The value is not skipped: it also acts as an option.
        {{"--filename", "--run_headless"}, true, "--run_headless", nullptr, nullptr},
        {{"--init_camera", "my.ini", "--init_renderer", "r.ini"}, false, nullptr, "my.ini", "r.ini"},
        {{"--filename", "a", "--filename", "b"}, false, "b", nullptr, nullptr},
        // A value option as the last argument has no value and is ignored.
        {{"--run_headless", "--filename"}, true, nullptr, nullptr, nullptr},
        {{"--init_camera"}, false, nullptr, nullptr, nullptr},
        // Exact, case-sensitive, whole-argument matches only.
        {{"--RUN_HEADLESS", "--run_headless=1", "-run_headless", "stray"}, false, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const char* a : c.args) label += std::string(a) + " ";
        CommandLineOptions o = parse(c.args);
        EXPECT_EQ(o.runHeadless, c.headless) << label;
        EXPECT_EQ(o.filenameGiven, c.filename != nullptr) << label;
        EXPECT_EQ(o.filename, c.filename ? c.filename : "") << label;
        EXPECT_EQ(o.cameraSettingsGiven, c.camera != nullptr) << label;
        EXPECT_EQ(o.cameraSettingsPath, c.camera ? c.camera : "") << label;
        EXPECT_EQ(o.rendererSettingsGiven, c.renderer != nullptr) << label;
        EXPECT_EQ(o.rendererSettingsPath, c.renderer ? c.renderer : "") << label;
    }
}

}  // namespace
