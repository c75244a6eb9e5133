// Records what a player hears through OpenAL's "wave" output while the Gloamer stands close:
// the drone of its nearness is in the mix, and it goes silent when the distortion is switched off.
#include "game/JumpscareDirector.h"

#include "audio/AudioManager.h"
#include "audio/AudioSetup.h"
#include "audio/AudioTestSupport.h"
#include "game/Gloamer.h"
#include "game/LiveGloamerSenses.h"
#include "game/ManagerJumpscareAudio.h"
#include "support/RecordedMix.h"

#include <AL/alext.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;

const char* scenarioVar = "VG_DRONE_MIX_MARKS";
const glm::vec3 kPlayer{0, 0, 0};

// Child side: HUD frames at about 60 per second with the Gloamer far, then close, then with the
// distortion switched off; each stretch begins with a mark on the device's own mix clock.
int runScenario(const std::string& marksPath) {
    bool loaded = false;
    std::unique_ptr<AudioManager> owned = initAudio(loaded);
    if (!loaded) return 2;
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    auto clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (!alcIsExtensionPresent(device, "ALC_SOFT_device_clock") || !clock) return 3;
    // The drone alone: the music would only blur the measurement.
    gAudioManager->stopBackgroundMusic();

    const glm::vec3 far{40, 0, 0};
    Gloamer gloamer;
    gloamer.initialize(SceneObject(glm::vec3(0, 1.2f, 0), 1.5f, glm::translate(glm::mat4(1.0f), far), ObjectKind::Gloamer),
                       far);
    LiveGloamerSenses senses(gloamer);
    ManagerJumpscareAudio audio(*gAudioManager);
    JumpscareDirector director;

    std::ofstream marks(marksPath);
    auto mark = [&](const char* name) {
        ALCint64SOFT ns = 0;
        clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
        marks << name << ' ' << double(ns) * 1e-9 << '\n';
    };
    auto frames = [&](double seconds, bool distortionOn) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            director.updateDistortion(kPlayer, distortionOn, &audio, &senses);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    };

    mark("far");
    frames(1.0, true);
    gloamer.moveTo({3, 0, 0});
    mark("close");
    frames(1.5, true);
    mark("off");
    frames(1.5, false);
    mark("end");
    marks.close();
    releaseAudio(owned);
    return 0;
}

class ScenarioEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* marks = std::getenv(scenarioVar)) std::_Exit(runScenario(marks));
    }
};
const auto* scenario = ::testing::AddGlobalTestEnvironment(new ScenarioEnvironment);

TEST(JumpscareDirectorMix, DroneIsHeardWithTheGloamerCloseAndStopsWithTheDistortionOff) {
    TempDir dir;
    const fs::path wav = dir.path() / "out.wav";
    const fs::path marksPath = dir.path() / "marks.txt";
    const fs::path conf = dir.write("alsoft.conf", "[wave]\nfile = " + wav.string() + "\n");
    WorkingDirectory cwd(sourceDir());
    ASSERT_EQ(recordChild(conf, scenarioVar, marksPath.string(), dir.path() / "err.txt"), 0)
        << "2: audio set-up failed, 3: no device clock";

    std::map<std::string, double> marks;
    std::ifstream in(marksPath);
    std::string name;
    double seconds = 0;
    while (in >> name >> seconds) marks[name] = seconds;
    ASSERT_EQ(marks.size(), 4u);
    const Recording heard = readRecording(wav);
    ASSERT_GT(heard.rate, 0) << "no recording at " << wav;

    const double margin = 0.15;
    auto level = [&](const char* from, const char* to) {
        return recordingRms(heard, marks[from] + margin, marks[to] - margin);
    };
    const double far = level("far", "close");
    const double close = level("close", "off");
    const double off = level("off", "end");

    // At 3 m the alpha is 17/18 of 0.75, so the drone plays at 0.473 of the master volume 0.1.
    // The drone is one voice placed on the listener here (nothing moves it): the two speakers
    // share it with equal power, each carrying the file at that gain over the square root of 2.
    const Recording drone = readRecording(sourceDir() / "assets/resources/audio/distorted_sound.ogg");
    const double expected = (17.0 / 18.0 * 0.49 + 0.01) * 0.1 * recordingRms(drone, 0, 1e9) / std::sqrt(2.0);
    std::printf("drone far %.6f, close %.6f (file RMS x gain %.6f), distortion off %.6f\n", far, close, expected, off);
    EXPECT_LT(far, 1e-4) << "a drone with the Gloamer out of range";
    EXPECT_NEAR(close / expected, 1.0, 0.3) << "the drone is not heard at its level";
    EXPECT_LT(off, close * 0.01) << "the drone did not stop with the distortion off";
}

}  // namespace
