#pragma once
// Recording what a player hears: a child run of the test program plays a scenario through
// OpenAL's "wave" output into a file, and the parent measures the file.
// OpenAL reads its driver settings once per process, hence the child process.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

struct Recording {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
};

inline Recording readRecording(const std::filesystem::path& path) {
    Recording r;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) return r;
    r.rate = info.samplerate;
    r.channels = info.channels;
    r.samples.resize(std::size_t(info.frames * info.channels));
    r.samples.resize(std::size_t(sf_readf_float(file, r.samples.data(), info.frames) * info.channels));
    sf_close(file);
    return r;
}

// RMS over all channels of the frames [from, to) seconds.
inline double recordingRms(const Recording& r, double from, double to) {
    const std::size_t a = std::size_t(std::max(0.0, from) * r.rate) * std::size_t(r.channels);
    const std::size_t b = std::min(r.samples.size(), std::size_t(std::max(0.0, to) * r.rate) * std::size_t(r.channels));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(r.samples[i]) * r.samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

// Runs this test program again with the OpenAL driver `drivers` (by default "wave") and its settings
// file conf (which names the recording), and with scenarioVar=scenarioArg in its environment so that
// it plays the scenario instead of the tests.
// Returns the child's exit status (-1 when it could not run); its standard error goes to errFile.
inline int recordChild(const std::filesystem::path& conf, const std::string& scenarioVar, const std::string& scenarioArg,
                       const std::filesystem::path& errFile, const std::string& drivers = "wave") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ALSOFT_", 0) != 0) env.push_back(entry);
    }
    env.push_back("ALSOFT_DRIVERS=" + drivers);
    env.push_back("ALSOFT_CONF=" + conf.string());
    env.push_back(scenarioVar + "=" + scenarioArg);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
