#pragma once
// Helpers for the audio tests: a stand-in asset tree in a temporary folder and OpenAL queries.
#include "support/TestSupport.h"

#include <AL/al.h>

#include <filesystem>
#include <set>
#include <string>

// Runs the test with the working directory set to dir (asset paths are relative to it).
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Links every committed sound of the game into dir/assets/resources/audio, except the names in leaveOut
// (relative to the audio folder, e.g. "jumpscares/jumpscare_07.ogg").
inline void linkGameSounds(const std::filesystem::path& dir, const std::set<std::string>& leaveOut = {}) {
    namespace fs = std::filesystem;
    const fs::path from = sourceDir() / "assets/resources/audio";
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), from);
        if (leaveOut.count(relative.generic_string())) continue;
        const fs::path to = dir / "assets/resources/audio" / relative;
        fs::create_directories(to.parent_path());
        fs::create_symlink(entry.path(), to);
    }
}

inline float sourceGain(ALuint source) {
    ALfloat gain = -1.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

inline ALint sourceState(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

inline ALint bufferValue(ALuint buffer, ALenum what) {
    ALint value = 0;
    alGetBufferi(buffer, what, &value);
    return value;
}
