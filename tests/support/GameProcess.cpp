/*
 * Starts the game through a shell in an emptied folder, waits for it, then reads back its exit
 * status and console lines from the files the shell redirected them to. One path blocks in
 * std::system; the other forks so that the caller can watch the running process. Two helpers
 * search the resulting lines.
 */
#include "GameProcess.h"

#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

std::string slurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {
// The shell command of a run: from the repository root, empty standard input, the console kept in
// `folder`. The game replaces the shell (exec), so the shell's process id is the game's.
std::string gameCommand(const std::filesystem::path& folder, const std::string& args, const std::string& env) {
    // The run's log goes to its own folder (state/vesk-gloamer/), never the tester's home; `env`
    // may name another.
    const std::string state = (folder / "state").string();
    // `args` and `env` go in unquoted so that the shell splits them into words; paths stand in
    // single quotes and so must not contain one.
    return "cd '" + sourceDir().string() + "' && exec env ALSOFT_DRIVERS=null XDG_STATE_HOME='" + state + "' " + env +
           " '" VG_EXECUTABLE "' " + args + " </dev/null >'" + (folder / "stdout.txt").string() + "' 2>'" +
           (folder / "stderr.txt").string() + "'";
}

GameProcess prepare(const std::filesystem::path& folder) {
    GameProcess r;
    r.folder = folder;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return r;
}

void finish(GameProcess& r, int raw) {
    // A run ended by a signal has no exit code and gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = splitLines(slurpFile(r.folder / "stdout.txt"));
    r.err = splitLines(slurpFile(r.folder / "stderr.txt"));
}
}  // namespace

GameProcess runGameProcess(const std::filesystem::path& folder, const std::string& args, const std::string& env) {
    GameProcess r = prepare(folder);
    finish(r, std::system(gameCommand(folder, args, env).c_str()));
    return r;
}

GameProcess runGameProcessWatched(const std::filesystem::path& folder, const std::string& args,
                                  const std::function<void(pid_t)>& watch, std::chrono::milliseconds period,
                                  const std::string& env) {
    GameProcess r = prepare(folder);
    const std::string command = gameCommand(folder, args, env);
    const pid_t pid = fork();
    // A failed fork leaves status at -1 and both line lists empty.
    if (pid < 0) return r;
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit keeps the child from running the test program's exit
        // handlers.
        _exit(127);
    }
    int raw = 0;
    // 0 means still running. The child is not yet reaped, so its id stays valid during `watch`.
    while (waitpid(pid, &raw, WNOHANG) == 0) {
        watch(pid);
        std::this_thread::sleep_for(period);
    }
    finish(r, raw);
    return r;
}

std::string missingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& e : expected) {
        at = std::find(at, lines.end(), e);
        if (at == lines.end()) return e;
        // Moves past the match, so a line expected twice must appear twice.
        ++at;
    }
    return "";
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
