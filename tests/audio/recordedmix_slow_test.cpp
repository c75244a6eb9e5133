// Records what a player hears through OpenAL's "wave" output and measures it: the music after
// start-up, a jumpscare with effects muted and unmuted, and the music after a volume-up; and the
// Gloamer's drone from near and far, from either side, against the quietest jumpscare.
// OpenAL reads its driver settings once per process, so the recording runs in a child process.
#include "audio/AudioManager.h"

#include "AudioTestSupport.h"
#include "support/RecordedMix.h"
#include "audio/AudioSetup.h"

#include <AL/alext.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* scenarioVar = "VG_RECORDED_MIX_MARKS";

// The moment of a mark on the device's own mix clock, and where the music was at that moment.
struct Mark {
    double seconds = 0;
    long musicOffset = 0;
};

// The device's own mix clock in seconds, once the real start-up step has made the device.
class MixClock {
public:
    // False when the device has no clock.
    bool start() {
        device_ = alcGetContextsDevice(alcGetCurrentContext());
        clock_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
        return alcIsExtensionPresent(device_, "ALC_SOFT_device_clock") && clock_;
    }
    double seconds() const {
        ALCint64SOFT ns = 0;
        clock_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
        return double(ns) * 1e-9;
    }

private:
    ALCdevice* device_ = nullptr;
    LPALCGETINTEGER64VSOFT clock_ = nullptr;
};

// Runs the real start-up step and starts the clock: 0, or the child's exit status (2: the set-up
// failed, 3: no device clock).
int startRecording(std::unique_ptr<AudioManager>& owned, MixClock& clock) {
    bool loaded = false;
    owned = initAudio(loaded);
    if (!loaded) return 2;
    return clock.start() ? 0 : 3;
}

// Child side: plays the scenario against the real start-up step and writes its marks.
int runScenario(const std::string& marksPath) {
    std::unique_ptr<AudioManager> owned;
    MixClock clock;
    if (const int status = startRecording(owned, clock)) return status;
    AudioManager& audio = *gAudioManager;
    std::ofstream marks(marksPath);
    auto mark = [&](const char* name) {
        ALint offset = 0;
        alGetSourcei(audio.music().source, AL_SAMPLE_OFFSET, &offset);
        marks << name << ' ' << clock.seconds() << ' ' << offset << '\n';
    };
    auto wait = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };

    mark("music");
    wait(1.5);
    mark("muted");
    audio.toggleSoundEffects();
    audio.playJumpscare(6, 0.6f);
    wait(1.0);
    mark("unmuted");
    audio.toggleSoundEffects();
    audio.playJumpscare(6, 0.6f);
    wait(0.8);
    mark("jumpscareHeard");
    while (sourceState(audio.jumpscares()[6]) == AL_PLAYING) wait(0.05);
    audio.volumeUp();
    mark("louder");
    wait(1.5);
    mark("end");
    marks.close();
    releaseAudio(owned);
    return 0;
}

// Child side: the drone at full strength placed round a listener at the origin looking along -z,
// the music stopped so that only the drone is heard; then the quietest jumpscare at the lowest
// volume any jumpscare plays at.
int runDroneScenario(const std::string& marksPath) {
    std::unique_ptr<AudioManager> owned;
    MixClock clock;
    if (const int status = startRecording(owned, clock)) return status;
    AudioManager& audio = *gAudioManager;
    audio.stopBackgroundMusic();
    audio.setListenerPosition(0.0f, 0.0f, 0.0f);
    audio.setListenerOrientation({0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
    std::ofstream marks(marksPath);
    auto mark = [&](const char* name) { marks << name << ' ' << clock.seconds() << " 0\n"; };
    auto wait = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    const struct { const char* name; glm::vec3 at; } places[] = {
        {"ahead4", {0.0f, 0.0f, -4.0f}}, {"ahead16", {0.0f, 0.0f, -16.0f}},
        {"right", {6.0f, 0.0f, 0.0f}},   {"left", {-6.0f, 0.0f, 0.0f}},
    };
    audio.setDistortedPosition(places[0].at);
    audio.playDistortedSound(0.5f);
    for (const auto& place : places) {
        audio.setDistortedPosition(place.at);
        mark(place.name);
        wait(1.5);
    }
    audio.stopDistortedSound();
    wait(0.3);
    mark("scare");
    audio.playJumpscare(20, 0.5f);
    wait(1.2);
    mark("end");
    marks.close();
    releaseAudio(owned);
    return 0;
}

// Child side with no usable output driver: the set-up step fails at its first step.
int runWithoutDevice() {
    bool loaded = false;
    std::unique_ptr<AudioManager> owned = initAudio(loaded);
    return loaded ? 1 : 0;
}

// Runs the scenario in the child process when the parent asked for it, before any test.
class ScenarioEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* marks = std::getenv(scenarioVar)) {
            const std::string arg = marks;
            if (arg == "none") std::_Exit(runWithoutDevice());
            if (arg.rfind("drone:", 0) == 0) std::_Exit(runDroneScenario(arg.substr(6)));
            std::_Exit(runScenario(marks));
        }
    }
};
const auto* scenario = ::testing::AddGlobalTestEnvironment(new ScenarioEnvironment);


TEST(RecordedMix, NoOutputDeviceFailsTheSetUpStep) {
    TempDir dir;
    const fs::path conf = dir.write("alsoft.conf", "\n");
    WorkingDirectory cwd(sourceDir());
    ASSERT_EQ(recordChild(conf, scenarioVar, "none", dir.path() / "err.txt", "no-such-driver"), 0) << "set-up succeeded without a device";
    std::ifstream in(dir.path() / "err.txt");
    std::vector<std::string> err;
    for (std::string line; std::getline(in, line);) err.push_back(line);
    EXPECT_EQ(err, (std::vector<std::string>{"Failed to open default audio device", "Failed to initialize audio system"}));
}

TEST(RecordedMix, PlayerHearsMusicAtItsLevelAndJumpscaresOnlyWhenEffectsAreOn) {
    TempDir dir;
    const fs::path wav = dir.path() / "out.wav";
    const fs::path marksPath = dir.path() / "marks.txt";
    const fs::path conf = dir.write("alsoft.conf", "[wave]\nfile = " + wav.string() + "\n");
    WorkingDirectory cwd(sourceDir());
    ASSERT_EQ(recordChild(conf, scenarioVar, marksPath.string(), dir.path() / "err.txt"), 0)
        << "2: audio set-up failed, 3: no device clock";

    std::map<std::string, Mark> marks;
    std::ifstream in(marksPath);
    std::string name;
    Mark m;
    while (in >> name >> m.seconds >> m.musicOffset) marks[name] = m;
    ASSERT_EQ(marks.size(), 6u);

    const Recording heard = readRecording(wav);
    ASSERT_GT(heard.rate, 0) << "no recording at " << wav;
    ASSERT_GE(heard.samples.size() / std::size_t(heard.channels), std::size_t(marks["end"].seconds * heard.rate));

    // The track itself over the same stretch that was playing, scaled by the expected gain.
    const Recording track = readRecording(sourceDir() / "assets/resources/audio/ambient_background.ogg");
    auto musicAt = [&](const Mark& from, double start, double stop) {
        const double at = double(from.musicOffset) / track.rate - from.seconds;
        return recordingRms(track, at + start, at + stop);
    };
    const double margin = 0.15;
    auto window = [&](const char* from, const char* to) {
        return std::make_pair(marks[from].seconds + margin, marks[to].seconds - margin);
    };

    const auto [a0, a1] = window("music", "muted");
    const double music = recordingRms(heard, a0, a1);
    const double musicExpected = 0.1 * 0.1 * musicAt(marks["music"], a0, a1);
    std::printf("music after start-up: recorded RMS %.6f, track RMS x 0.01 = %.6f\n", music, musicExpected);
    // Stereo sources are not spatialised: the speakers carry the track at exactly its gain.
    EXPECT_NEAR(music / musicExpected, 1.0, 0.1);
    // Clearly heard at the default volume: above -50 dBFS.
    EXPECT_GT(music, std::pow(10.0, -50.0 / 20.0)) << "the music is too quiet at the default volume";

    const auto [b0, b1] = window("muted", "unmuted");
    const double muted = recordingRms(heard, b0, b1);
    const double mutedExpected = 0.01 * musicAt(marks["muted"], b0, b1);
    std::printf("jumpscare while muted: recorded RMS %.6f (music alone %.6f)\n", muted, mutedExpected);
    EXPECT_GT(muted, mutedExpected * 0.9) << "the music stopped with the effects";
    EXPECT_LT(muted, mutedExpected * 1.1) << "a jumpscare was heard with effects muted";

    const auto [c0, c1] = window("unmuted", "jumpscareHeard");
    const double scare = recordingRms(heard, c0, c1);
    std::printf("jumpscare unmuted: recorded RMS %.6f\n", scare);
    EXPECT_GT(scare, 5.0 * muted) << "the unmuted jumpscare is not heard over the music";

    const auto [d0, d1] = window("louder", "end");
    const double louder = recordingRms(heard, d0, d1);
    const double louderExpected = 0.1 * 0.2 * musicAt(marks["louder"], d0, d1);
    std::printf("music after one volume-up: recorded RMS %.6f, track RMS x 0.02 = %.6f\n", louder, louderExpected);
    EXPECT_NEAR(louder / louderExpected, 1.0, 0.1) << "volume-up did not double the music";
}

// RMS of one channel (0 left, 1 right) of the frames [from, to) seconds.
double channelRms(const Recording& r, int channel, double from, double to) {
    const std::size_t n = r.samples.size() / std::size_t(r.channels);
    const std::size_t a = std::size_t(std::max(0.0, from) * r.rate);
    const std::size_t b = std::min(n, std::size_t(std::max(0.0, to) * r.rate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        const double v = r.samples[i * std::size_t(r.channels) + std::size_t(channel)];
        sum += v * v;
    }
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

double decibels(double ratio) { return 20.0 * std::log10(ratio); }

TEST(RecordedMix, DroneComesFromTheGloamerAndJumpscaresRiseWellAboveIt) {
    TempDir dir;
    const fs::path wav = dir.path() / "out.wav";
    const fs::path marksPath = dir.path() / "marks.txt";
    const fs::path conf = dir.write("alsoft.conf", "[wave]\nfile = " + wav.string() + "\n");
    WorkingDirectory cwd(sourceDir());
    ASSERT_EQ(recordChild(conf, scenarioVar, "drone:" + marksPath.string(), dir.path() / "err.txt"), 0)
        << "2: audio set-up failed, 3: no device clock";

    std::map<std::string, double> marks;
    std::ifstream in(marksPath);
    std::string name;
    double seconds = 0;
    long unused = 0;
    while (in >> name >> seconds >> unused) marks[name] = seconds;
    ASSERT_EQ(marks.size(), 6u);
    const Recording heard = readRecording(wav);
    ASSERT_EQ(heard.channels, 2) << "no stereo recording at " << wav;

    const double margin = 0.15;
    auto level = [&](const char* from, const char* to, int channel) {
        const double a = marks[from] + margin, b = marks[to] - margin;
        return channel < 0 ? recordingRms(heard, a, b) : channelRms(heard, channel, a, b);
    };
    const double near = level("ahead4", "ahead16", -1);
    const double far = level("ahead16", "right", -1);
    const double rightL = level("right", "left", 0), rightR = level("right", "left", 1);
    const double leftL = level("left", "scare", 0), leftR = level("left", "scare", 1);
    const double scare = level("scare", "end", -1);
    std::printf("drone 4 m ahead %.1f dB, 16 m ahead %.1f dB; on the right L %.1f / R %.1f dB, "
                "on the left L %.1f / R %.1f dB; quietest jumpscare %.1f dB\n",
                decibels(near), decibels(far), decibels(rightL), decibels(rightR), decibels(leftL), decibels(leftR),
                decibels(scare));
    ASSERT_GT(near, 0.0) << "the drone was not heard";
    // Four times as far: the inverse-distance falloff takes about 12 dB off.
    EXPECT_NEAR(decibels(near / far), 12.0, 3.0) << "the drone does not fall off with distance";
    EXPECT_GT(decibels(rightR / rightL), 6.0) << "a Gloamer on the right is not heard on the right";
    EXPECT_GT(decibels(leftL / leftR), 6.0) << "a Gloamer on the left is not heard on the left";
    EXPECT_GT(decibels(scare / near), 10.0) << "the jumpscare does not rise 10 dB over the drone at its loudest";
}

} // namespace
