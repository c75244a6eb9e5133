#pragma once
// Runs the real game with a seed, a fixed frame time and an input script in a small window,
// keeping its console lines and captured frames in <build>/test-output/playthrough/<name>/.
#include "support/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestSupport.h"

#include <string>

using GameRun = GameProcess;

// The play-throughs' window: small, so software GL renders a frame quickly. The reference frames
// in tests/playthrough/reference were captured at this size.
inline const char* const kPlaythroughWindow = "240x240";

inline std::filesystem::path playthroughScript(const std::string& name) {
    return sourceDir() / "tests/playthrough/scripts" / name;
}

inline std::filesystem::path referenceFrame(const std::string& name) {
    return sourceDir() / "tests/playthrough/reference" / (name + ".png");
}

// Runs the game with `args` in the play-through window after a fresh output folder; captures are
// written there as frame_<capture>.ppm and .png.
inline GameRun runGame(const std::string& name, const std::string& args,
                       const std::string& windowSize = kPlaythroughWindow) {
    const std::filesystem::path folder = testOutputDir() / "playthrough" / name;
    return runGameProcess(folder, args + " --window_size " + windowSize + " --filename '" +
                                      (folder / "frame").string() + "'");
}

// A scripted, seeded run at a fixed 60 frames per second (in the play-through window unless named).
inline GameRun playScript(const std::string& name, const std::string& script, unsigned seed = 7,
                          const std::string& windowSize = kPlaythroughWindow) {
    return runGame(name,
                   "--seed " + std::to_string(seed) + " --fixed_dt 0.0166667 --script '" +
                       playthroughScript(script).string() + "'",
                   windowSize);
}
