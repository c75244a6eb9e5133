#pragma once
// Runs the real game executable from the repository root with a seed, a fixed frame time and an
// input script, keeping its console lines and captured frames in tests/output/playthrough/<name>/.
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct GameRun {
    int status = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
    std::filesystem::path folder;  // where the captures and the console logs are
};

inline std::string slurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path playthroughScript(const std::string& name) {
    return sourceDir() / "tests/playthrough/scripts" / name;
}

// Runs the game with `args` after a fresh output folder tests/output/playthrough/<name>/; captures
// are written there as frame_<capture>.ppm and .png.
inline GameRun runGame(const std::string& name, const std::string& args) {
    GameRun r;
    r.folder = sourceDir() / "tests/output/playthrough" / name;
    std::filesystem::remove_all(r.folder);
    std::filesystem::create_directories(r.folder);
    const std::string out = (r.folder / "stdout.txt").string();
    const std::string err = (r.folder / "stderr.txt").string();
    const std::string cmd = "cd '" + sourceDir().string() + "' && ALSOFT_DRIVERS=null '" VG_EXECUTABLE "' " + args +
                            " --filename '" + (r.folder / "frame").string() + "' </dev/null >'" + out + "' 2>'" +
                            err + "'";
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = splitLines(slurpFile(out));
    r.err = splitLines(slurpFile(err));
    return r;
}

// A scripted, seeded run at a fixed 60 frames per second.
inline GameRun playScript(const std::string& name, const std::string& script, unsigned seed = 7) {
    return runGame(name, "--seed " + std::to_string(seed) + " --fixed_dt 0.0166667 --script '" +
                             playthroughScript(script).string() + "'");
}

// The lines of `expected` appear in `lines` in this order; other lines may stand between them.
// Returns the first expected line that was not found after the previous one, or "" when all were.
inline std::string missingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& e : expected) {
        at = std::find(at, lines.end(), e);
        if (at == lines.end()) return e;
        ++at;
    }
    return "";
}

inline bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
