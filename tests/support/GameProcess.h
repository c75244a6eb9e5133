#pragma once
// Runs the real game executable from the repository root with empty standard input, keeping its
// console lines and its log (state/vesk-gloamer/vesk-gloamer.log) in a folder of the caller's.
#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/types.h>
#include <string>
#include <vector>

struct GameProcess {
    int status = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
    std::filesystem::path folder;  // stdout.txt, stderr.txt and whatever the run wrote there
};

std::string slurpFile(const std::filesystem::path& p);

// Empties `folder`, runs the game with `args` and keeps its console there; `env` prefixes the
// command (e.g. "env -u DISPLAY").
GameProcess runGameProcess(const std::filesystem::path& folder, const std::string& args, const std::string& env = "");

// The same run, calling `watch` with the game's process id every `period` while it runs (for
// example to sample its memory from /proc).
GameProcess runGameProcessWatched(const std::filesystem::path& folder, const std::string& args,
                                  const std::function<void(pid_t)>& watch, std::chrono::milliseconds period,
                                  const std::string& env = "");

// The lines of `expected` appear in `lines` in this order; other lines may stand between them.
// Returns the first expected line that was not found after the previous one, or "" when all were.
std::string missingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected);

bool hasLine(const std::vector<std::string>& lines, const std::string& line);
