/*
 * Checks the command-line parser against a table of argument lists, and the help text against the
 * README. The table runs through parse(), which supplies the program name, and each row states
 * both the flag that says an option was given and the value it took. The second test reads the
 * README from the source tree, so a newly documented option fails here until usageLines() lists
 * it.
 */
#include "app/CommandLineOptions.h"
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

namespace {

CommandLineOptions parse(std::vector<const char*> args) {
    // The first argument is the program's own name by convention, so the options under test start
    // at index 1.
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
        // The label joins the arguments, so a failure in the loop tells which row it came from.
        for (const char* a : c.args) label += std::string(a) + " ";
        CommandLineOptions o = parse(c.args);
        EXPECT_EQ(o.runHeadless, c.headless) << label;
        // Flag and value are checked apart: an option that was not given must leave its flag false
        // and its string empty.
        EXPECT_EQ(o.filenameGiven, c.filename != nullptr) << label;
        EXPECT_EQ(o.filename, c.filename ? c.filename : "") << label;
        EXPECT_EQ(o.cameraSettingsGiven, c.camera != nullptr) << label;
        EXPECT_EQ(o.cameraSettingsPath, c.camera ? c.camera : "") << label;
        EXPECT_EQ(o.rendererSettingsGiven, c.renderer != nullptr) << label;
        EXPECT_EQ(o.rendererSettingsPath, c.renderer ? c.renderer : "") << label;
    }
}

// Every option the README's command-line section documents is in the --help list.
TEST(CommandLine, HelpListsEveryOptionTheReadmeDocuments) {
    const std::string readme = slurpFile(sourceDir() / "README.md");
    const std::size_t begin = readme.find("## Command line");
    ASSERT_NE(begin, std::string::npos);
    // The trailing space in the pattern lets deeper headings such as "### " stay inside the
    // section.
    const std::size_t end = readme.find("\n## ", begin + 1);
    // If this is the last section, end is npos; the length is then larger than what remains and
    // substr stops at the end of the text.
    const std::string section = readme.substr(begin, end - begin);

    std::string usage;
    for (const std::string& line : usageLines()) usage += line + "\n";
    const std::regex option("--[a-z_]+");
    // A set, since the section may mention an option more than once.
    std::set<std::string> documented;
    for (auto it = std::sregex_iterator(section.begin(), section.end(), option); it != std::sregex_iterator(); ++it)
        documented.insert(it->str());
    // Without this floor, a section cut short would leave few names or none to check and the test
    // would still pass.
    EXPECT_GE(documented.size(), 12u) << "the README section was not found whole";
    for (const std::string& name : documented) {
        // The two spaces before and the space or comma after pin the whole name, so "--init" would
        // not pass on the strength of "--init_camera".
        const std::regex listed("  " + name + "[ ,]");
        EXPECT_TRUE(std::regex_search(usage, listed)) << name << " is documented but not in --help";
    }
}

}  // namespace
