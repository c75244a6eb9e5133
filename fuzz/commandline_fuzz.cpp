// Both command-line readers over any argument list (the input split at NUL bytes).
#include "app/CommandLineOptions.h"
#include "app/RunOptions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"vesk-gloamer"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    parseCommandLine(argc, argv.data());
    helpRequested(argc, argv.data());
    RunOptionsResult run = parseRunOptions(argc, argv.data());
    if (run.error.empty() && run.options.fixedFrameTime) {
        // The frame step every frame adds must move game time forward.
        const float dt = *run.options.fixedFrameTime;
        if (!(dt >= kMinFixedFrameTime && dt <= 1.0f)) std::abort();
    }
    return 0;
}
