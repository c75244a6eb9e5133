/*
 * Drives AudioManager through OpenAL and checks it from two sides: the gains, states and buffer
 * sizes OpenAL reports, and the exact console lines. The AudioSetup tests go through initAudio and
 * releaseAudio, which also set and clear gAudioManager, while most others take a bare manager
 * through initialize, load, play and shutdown. Sounds are found by paths relative to the working
 * directory, so a test first switches to the source tree or to a temporary tree of links with
 * chosen files left out. A played sound's gain is the requested volume times the master volume
 * times the share for music or effects, and most expected numbers come from that product.
 */
#include "audio/AudioManager.h"

#include "AudioTestSupport.h"
#include "core/RandomSeed.h"
#include "audio/AudioSetup.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Silent output when the tests run outside ctest (which sets the same).
const bool nullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

// Resolves only while a WorkingDirectory is in force. The loaders print the path as they were
// given it, so this prefix is part of the expected lines too.
const std::string audioDir = "assets/resources/audio/";

// Writes a sine tone file with the given channel count; channel `loud` carries the tone, the rest silence.
void writeTone(const fs::path& path, int channels, int rate, int frames, int format) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    // When writing, libsndfile takes the channel count, rate and format from info, so they must be
    // filled in before this call.
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    // A fatal assertion leaves only this helper, and needs it to return void; the calling test
    // carries on and then fails at its own load.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(std::size_t(frames * channels));
    for (int f = 0; f < frames; ++f) {
        // Samples are interleaved, frame by frame. Each channel gets its own pitch at half of full
        // scale: at 44100 Hz channel 0 sounds at about 351 Hz (0.05 x 44100 / 2 pi) and channel 5
        // at six times that.
        for (int c = 0; c < channels; ++c) samples[std::size_t(f * channels + c)] = 0.5f * std::sin(0.05f * f * (c + 1));
    }
    // This call counts frames, not samples, so the channel count must not be multiplied in again.
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

// Gives each test a fresh manager that is built but not initialised, so a test must call
// initialize() before it loads anything.
class AudioTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early. One test shuts the manager down itself,
    // so shutdown() has to accept a second call.
    void TearDown() override { audio.shutdown(); }
    AudioManager audio;
};

TEST(AudioSetup, LoadsEverySoundAndStartsTheMusicQuietly) {
    WorkingDirectory cwd(sourceDir());
    std::vector<std::string> out;
    // Declared outside the block below so that the manager outlives the console capture and can be
    // examined afterwards.
    std::unique_ptr<AudioManager> owned;
    {
        ConsoleCapture console;
        bool loaded = false;
        owned = initAudio(loaded);
        ASSERT_TRUE(loaded);
        out = console.outLines();
        EXPECT_EQ(console.err(), "");
    }
    // Compared as a whole and in order, so it also pins the order of the set-up steps. The pickup
    // sound prints no line on success, which is why its source is checked separately further down.
    std::vector<std::string> expected = {
        "Audio system was initialized.",
        "Successfully loaded background music: " + audioDir + "ambient_background.ogg",
        "Channels: 2, Sample rate: 22050",
        "Started playing background music at volume 0.1",
        "Background music started playing.",
        "Successfully loaded footsteps sound: " + audioDir + "footstep.ogg",
        "Successfully loaded running sound: " + audioDir + "running.ogg",
        "Successfully loaded distorted sound: " + audioDir + "distorted_sound.ogg",
    };
    // jumpscareFile() already starts with "audio/", as in "audio/jumpscares/start.ogg", so only
    // "assets/resources/" goes in front of it, not audioDir.
    for (int i = 0; i < AudioManager::jumpscareCount; ++i) {
        expected.push_back("Successfully loaded jumpscare sound: assets/resources/" + AudioManager::jumpscareFile(i));
    }
    expected.push_back("Loaded 21 out of 21 jumpscare sounds.");
    EXPECT_EQ(out, expected);

    // Fatal, because the next line dereferences the global pointer.
    ASSERT_EQ(gAudioManager, owned.get());
    const AudioManager& audio = *gAudioManager;
    // Start-up plays the music at 0.1 under the default master volume 0.1.
    EXPECT_FLOAT_EQ(sourceGain(audio.music().source), 0.01f);
    EXPECT_EQ(sourceState(audio.music().source), AL_PLAYING);
    ALint looping = 0;
    alGetSourcei(audio.music().source, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    alGetSourcei(audio.distorted().source, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_NE(audio.pickup().source, 0u);

    ConsoleCapture console;
    // Takes the owner by reference: both the owner and the global pointer must be null afterwards,
    // so neither is left pointing at a destroyed manager.
    releaseAudio(owned);
    EXPECT_EQ(gAudioManager, nullptr);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(console.outLines(), std::vector<std::string>{"Audio system was cleaned up."});
}

// The player's music and effects shares multiply the master volume, now and for sounds started later.
TEST(AudioSetup, MixLevelsScaleMusicAndEffectsApart) {
    WorkingDirectory cwd(sourceDir());
    std::unique_ptr<AudioManager> owned;
    {
        ConsoleCapture console;
        bool loaded = false;
        owned = initAudio(loaded);
        ASSERT_TRUE(loaded);
    }
    AudioManager& audio = *owned;
    audio.setMasterVolume(0.5f);
    audio.setMixLevels(0.4f, 0.2f);
    // Music 0.1 x master 0.5 x its share 0.4.
    EXPECT_FLOAT_EQ(sourceGain(audio.music().source), 0.02f);
    {
        ConsoleCapture console;
        audio.playPickup(0.8f);
        audio.playDistortedSound(0.5f);
        audio.playFootsteps(0.6f);
    }
    // Effects use the second share: 0.8 x 0.5 x 0.2 = 0.08 here, then 0.5 x 0.5 x 0.2 = 0.05 and
    // 0.6 x 0.5 x 0.2 = 0.06.
    EXPECT_FLOAT_EQ(sourceGain(audio.pickup().source), 0.08f);
    EXPECT_FLOAT_EQ(sourceGain(audio.distorted().source), 0.05f);
    EXPECT_FLOAT_EQ(sourceGain(audio.footsteps().source), 0.06f);
    // Out-of-range shares clamp; the master volume keys keep the shares.
    audio.setMixLevels(2.0f, -1.0f);
    EXPECT_FLOAT_EQ(audio.getMusicLevel(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsLevel(), 0.0f);
    {
        ConsoleCapture console;
        audio.volumeDown();
    }
    // One key press takes the master from 0.5 to 0.4, and the music share was clamped to 1: 0.1 x
    // 0.4 x 1.0 = 0.04. The effects share was clamped to 0, so the footsteps stay silent at any
    // master volume.
    EXPECT_FLOAT_EQ(sourceGain(audio.music().source), 0.04f);
    EXPECT_FLOAT_EQ(sourceGain(audio.footsteps().source), 0.0f);
    ConsoleCapture console;
    releaseAudio(owned);
}

// A missing file stops the set-up at its step with the loader's two lines and the step's own line.
TEST(AudioSetup, StopsAtTheFirstMissingSound) {
    struct Case {
        std::set<std::string> missing;
        std::vector<std::string> errLines;  // "Error: " lines are checked by prefix
    };
    std::set<std::string> allJumpscares;
    for (int i = 0; i < AudioManager::jumpscareCount; ++i) {
        // linkGameSounds() compares names relative to the audio folder, so the leading "audio/"
        // has to come off or nothing would be left out.
        allJumpscares.insert(AudioManager::jumpscareFile(i).substr(std::string("audio/").size()));
    }
    // Each case leaves out a single file, so the steps before it succeed and the three lines can
    // only come from the step under test.
    const std::vector<Case> cases = {
        {{"ambient_background.ogg"},
         {"Failed to open background music file: " + audioDir + "ambient_background.ogg", "Error: ",
          "Failed to load background music from: " + audioDir + "ambient_background.ogg"}},
        {{"footstep.ogg"},
         {"Failed to open footsteps sound file: " + audioDir + "footstep.ogg", "Error: ",
          "Failed to load footsteps sound from: " + audioDir + "footstep.ogg"}},
        {{"running.ogg"},
         {"Failed to open running sound file: " + audioDir + "running.ogg", "Error: ",
          "Failed to load running sound from: " + audioDir + "running.ogg"}},
        {{"pickup.ogg"},
         {"Failed to open pickup sound file: " + audioDir + "pickup.ogg", "Error: ",
          "Failed to load pickup sound from: " + audioDir + "pickup.ogg"}},
        {{"distorted_sound.ogg"},
         {"Failed to open distorted sound file: " + audioDir + "distorted_sound.ogg", "Error: ",
          "Failed to load distorted sound from: " + audioDir + "distorted_sound.ogg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.missing.begin());
        TempDir dir;
        linkGameSounds(dir.path(), c.missing);
        // Declared after dir, so it is destroyed first: the old working directory is back before
        // the temporary folder's object goes.
        WorkingDirectory cwd(dir.path());
        ConsoleCapture console;
        // Starts as true so that the false expected below must have been written by initAudio().
        bool loaded = true;
        auto owned = initAudio(loaded);
        EXPECT_FALSE(loaded);
        const auto err = console.errLines();
        ASSERT_EQ(err.size(), c.errLines.size());
        for (std::size_t i = 0; i < err.size(); ++i) {
            // The wording after the prefix is libsndfile's own, so only the prefix and the
            // presence of some text after its 7 characters are checked.
            if (c.errLines[i] == "Error: ") {
                EXPECT_EQ(err[i].rfind("Error: ", 0), 0u);
                EXPECT_GT(err[i].size(), 7u) << "libsndfile's reason is missing";
            } else {
                EXPECT_EQ(err[i], c.errLines[i]);
            }
        }
        // The owner is released after a failed set-up as well, before the next case starts a new
        // one.
        releaseAudio(owned);
    }

    // Without any jumpscare file the last step fails after 21 warning pairs.
    TempDir dir;
    linkGameSounds(dir.path(), allJumpscares);
    WorkingDirectory cwd(dir.path());
    ConsoleCapture console;
    bool loaded = true;
    auto owned = initAudio(loaded);
    EXPECT_FALSE(loaded);
    const auto err = console.errLines();
    // Two lines for each of the 21 files and two closing ones make 44. Index 0 is start.ogg, so
    // its warning comes first.
    ASSERT_EQ(err.size(), 2u * 21u + 2u);
    EXPECT_EQ(err[0], "Warning: Failed to open jumpscare sound file: " + audioDir + "jumpscares/start.ogg");
    EXPECT_EQ(err[err.size() - 2], "No jumpscare sounds were loaded successfully!");
    EXPECT_EQ(err.back(), "Failed to load jumpscare sounds");
    releaseAudio(owned);
}

TEST(Jumpscares, MissingFileLeavesAGapThatRandomPicksReport) {
    TempDir dir;
    linkGameSounds(dir.path(), {"jumpscares/jumpscare_07.ogg"});
    WorkingDirectory cwd(dir.path());
    // The seed is in force only while the manager is constructed, so that is where the manager has
    // to pick it up for the draws below to repeat from run to run.
    setRunSeed(20261215u);
    // A local manager instead of the fixture's, which would already be built before the test body
    // could set the seed.
    AudioManager picker;
    setRunSeed(std::nullopt);
    ASSERT_TRUE(picker.initialize());
    {
        ConsoleCapture console;
        // One missing file is only a warning: loading still succeeds as long as some jumpscare was
        // loaded.
        ASSERT_TRUE(picker.loadJumpscareSounds());
        const auto err = console.errLines();
        ASSERT_EQ(err.size(), 2u);
        EXPECT_EQ(err[0], "Warning: Failed to open jumpscare sound file: " + audioDir + "jumpscares/jumpscare_07.ogg");
        EXPECT_EQ(err[1].rfind("Error: ", 0), 0u);
        EXPECT_EQ(console.outLines().back(), "Loaded 20 out of 21 jumpscare sounds.");
    }
    // The missing sound keeps its slot, holding source 0, so the indices of the sounds after it do
    // not shift.
    ASSERT_EQ(picker.jumpscares().size(), 21u);
    EXPECT_EQ(picker.jumpscares()[7], 0u);

    ConsoleCapture console;
    // Asking for the gap by index gives a different message from a random pick that lands on it,
    // which is checked below.
    picker.playJumpscare(7, 0.5f);
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Jumpscare sound not loaded at index: 7"});

    ConsoleCapture picks;
    // With 21 equally likely candidates, the chance that 400 draws miss a given one is
    // (20/21)^400, about 3 in a billion.
    for (int i = 0; i < 400; ++i) picker.playRandomJumpscare(0.5f);
    const auto err = picks.errLines();
    ASSERT_FALSE(err.empty()) << "400 draws never picked the missing sound";
    for (const auto& line : err) EXPECT_EQ(line, "Invalid jumpscare index or sound not loaded: 7");
    const auto out = picks.outLines();
    // The output lines differ only by sound, as the volume is the same each time, so the set's
    // size is the number of different sounds played: 21 less the gap.
    const std::set<std::string> played(out.begin(), out.end());
    EXPECT_EQ(played.size(), 20u) << "every loaded sound, start included, is a candidate";
    EXPECT_EQ(played.count("Playing jumpscare sound 0 (audio/jumpscares/start.ogg) at volume 0.5"), 1u);
    picker.shutdown();
}

TEST_F(AudioTest, JumpscareIndexIsChecked) {
    WorkingDirectory cwd(sourceDir());
    ASSERT_TRUE(audio.initialize());
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(audio.loadJumpscareSounds());
    }
    // The two values just outside the range: 21 is the count itself, one past the last index.
    const std::vector<std::pair<int, std::string>> invalid = {
        {21, "Invalid jumpscare index: 21 (valid range: 0-20)"},
        {-1, "Invalid jumpscare index: -1 (valid range: 0-20)"},
    };
    for (const auto& [index, line] : invalid) {
        ConsoleCapture console;
        audio.playJumpscare(index, 0.5f);
        EXPECT_EQ(console.errLines(), std::vector<std::string>{line});
        // A refused index must not be announced as playing.
        EXPECT_EQ(console.out(), "");
    }
    ConsoleCapture console;
    audio.playJumpscare(0, 0.6f);
    EXPECT_EQ(console.outLines(),
              std::vector<std::string>{"Playing jumpscare sound 0 (audio/jumpscares/start.ogg) at volume 0.6"});
    EXPECT_EQ(sourceState(audio.jumpscares()[0]), AL_PLAYING);
    // The console line shows the requested volume, while the source gets 0.6 x the default master
    // volume 0.1 = 0.06.
    EXPECT_FLOAT_EQ(sourceGain(audio.jumpscares()[0]), 0.06f);
}

TEST_F(AudioTest, MutingStopsEffectsButLeavesTheMusic) {
    WorkingDirectory cwd(sourceDir());
    ASSERT_TRUE(audio.initialize());
    {
        ConsoleCapture quiet;
        ASSERT_TRUE(audio.loadBackgroundMusic(audioDir + "ambient_background.ogg"));
        ASSERT_TRUE(audio.loadFootsteps(audioDir + "footstep.ogg"));
        ASSERT_TRUE(audio.loadDistortedSound(audioDir + "distorted_sound.ogg"));
        ASSERT_TRUE(audio.loadPickup(audioDir + "pickup.ogg"));
        ASSERT_TRUE(audio.loadJumpscareSounds());
        audio.playBackgroundMusic(0.1f);
    }
    audio.playFootsteps(0.6f);
    audio.playDistortedSound(0.5f);
    ASSERT_TRUE(audio.isFootstepsPlaying());
    ASSERT_TRUE(audio.isDistortedPlaying());

    audio.toggleSoundEffects();
    EXPECT_FALSE(audio.isFootstepsPlaying());
    EXPECT_FALSE(audio.isDistortedPlaying());
    {
        ConsoleCapture console;
        audio.playRandomJumpscare(0.7f);
        audio.playJumpscare(3, 0.7f);
        audio.playFootsteps(0.6f);
        audio.playDistortedSound(0.5f);
        audio.playPickup(0.5f);
        // Five requests but two lines: only the jumpscare calls report being muted, while
        // footsteps, distorted sound and pickup are dropped silently.
        EXPECT_EQ(console.errLines(), std::vector<std::string>(2, "No jumpscare sounds available or sounds are muted"));
        EXPECT_EQ(console.out(), "");
    }
    // The random request could have picked any of them, so every source is checked. The test is
    // for "not playing" because a source that was never started is in the initial state, not the
    // stopped one.
    for (ALuint source : audio.jumpscares()) EXPECT_NE(sourceState(source), AL_PLAYING);
    EXPECT_FALSE(audio.isFootstepsPlaying());
    EXPECT_FALSE(audio.isDistortedPlaying());
    EXPECT_NE(sourceState(audio.pickup().source), AL_PLAYING);
    EXPECT_EQ(sourceState(audio.music().source), AL_PLAYING);

    // Unmuting starts nothing again; the next request does.
    audio.toggleSoundEffects();
    EXPECT_FALSE(audio.isDistortedPlaying());
    audio.playDistortedSound(0.5f);
    EXPECT_TRUE(audio.isDistortedPlaying());
}

TEST_F(AudioTest, VolumeKeysStepTheMasterVolumeAndReachMusicAndSteps) {
    WorkingDirectory cwd(sourceDir());
    ASSERT_TRUE(audio.initialize());
    {
        ConsoleCapture quiet;
        // Short files stand in for the music: only the gains matter here.
        ASSERT_TRUE(audio.loadBackgroundMusic(audioDir + "footstep.ogg"));
        ASSERT_TRUE(audio.loadFootsteps(audioDir + "footstep.ogg"));
        audio.playBackgroundMusic(0.1f);
    }
    struct Press {
        bool up;
        std::string line;
        float master;
    };
    std::vector<Press> up;
    // Nine presses lead from the starting 10% to 20, 30 and so on up to 100%; the tenth, added
    // below, shows that the volume stays at the top.
    for (int p = 20; p <= 100; p += 10) up.push_back({true, "Volume: " + std::to_string(p) + "%", p / 100.0f});
    up.push_back({true, "Volume: 100%", 1.0f});
    // From 10% the first press already reaches 0, and the second shows that it goes no lower.
    const std::vector<Press> down = {{false, "Volume: 0%", 0.0f}, {false, "Volume: 0%", 0.0f}};

    const std::vector<Press>* sequences[] = {&up, &down};
    for (const std::vector<Press>* presses : sequences) {
        // Both sequences are written for a start at 0.1, so the second must not inherit the 100%
        // left by the first.
        audio.setMasterVolume(0.1f);
        for (std::size_t i = 0; i < presses->size(); ++i) {
            const Press& press = (*presses)[i];
            SCOPED_TRACE("press " + std::to_string(i + 1) + (press.up ? " up" : " down"));
            ConsoleCapture console;
            press.up ? audio.volumeUp() : audio.volumeDown();
            EXPECT_EQ(console.outLines(), std::vector<std::string>{press.line});
            // Tenths are not exact in binary floating point, so the stepped volume is compared
            // with a tolerance.
            EXPECT_NEAR(audio.getMasterVolume(), press.master, 1e-5f);
            // The music was started at 0.1, so its gain follows each press: at 20% it is 0.2 x 0.1
            // = 0.02.
            EXPECT_NEAR(sourceGain(audio.music().source), press.master * 0.1f, 1e-6f);
        }
    }

    // A step already playing drops to 0.2 × master on a volume change; the next start sets 0.6 × master.
    audio.setMasterVolume(0.1f);
    audio.playFootsteps(0.6f);
    EXPECT_NEAR(sourceGain(audio.footsteps().source), 0.06f, 1e-6f);
    {
        ConsoleCapture quiet;
        audio.volumeUp();
    }
    EXPECT_TRUE(audio.isFootstepsPlaying());
    // The master is now 0.2, so the playing step is at 0.2 x 0.2 = 0.04, and the fresh start below
    // gives 0.6 x 0.2 = 0.12.
    EXPECT_NEAR(sourceGain(audio.footsteps().source), 0.04f, 1e-6f);
    audio.stopFootsteps();
    audio.playFootsteps(0.6f);
    EXPECT_NEAR(sourceGain(audio.footsteps().source), 0.12f, 1e-6f);
}

TEST_F(AudioTest, MusicToggleResumesWhereItPaused) {
    WorkingDirectory cwd(sourceDir());
    ASSERT_TRUE(audio.initialize());
    ConsoleCapture quiet;
    ASSERT_TRUE(audio.loadBackgroundMusic(audioDir + "ambient_background.ogg"));
    audio.playBackgroundMusic(0.1f);
    const ALuint music = audio.music().source;
    // Reads the playback position in sample frames, not in bytes or seconds.
    auto offset = [music] {
        ALint samples = 0;
        alGetSourcei(music, AL_SAMPLE_OFFSET, &samples);
        return samples;
    };
    // The position advances in real time, so the music needs a moment to move off 0; otherwise a
    // resume could not be told from a restart.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    audio.toggleMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(sourceState(music), AL_PAUSED);
    const ALint pausedAt = offset();
    EXPECT_GT(pausedAt, 0);
    // Long enough for a source that was still running to move visibly, so an unchanged position
    // proves the pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(offset(), pausedAt);

    audio.toggleMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_EQ(sourceState(music), AL_PLAYING);
    const ALint resumedAt = offset();
    EXPECT_GE(resumedAt, pausedAt);
    // The track runs at 22050 frames a second, so a tenth of that is 0.1 s. The lower bound above
    // catches a restart from the beginning, this one a skip ahead.
    EXPECT_LT(resumedAt, pausedAt + 22050 / 10) << "resumed more than 0.1 s away from the pause";
}

TEST_F(AudioTest, PauseTurnsTheMusicDownAndANewGameStartsItAgainWithThePlantSilent) {
    WorkingDirectory cwd(sourceDir());
    ASSERT_TRUE(audio.initialize());
    ConsoleCapture quiet;
    ASSERT_TRUE(audio.loadBackgroundMusic(audioDir + "ambient_background.ogg"));
    ASSERT_TRUE(audio.loadPlantHum(audioDir + "power_hum.ogg"));
    audio.playBackgroundMusic(0.1f);
    const ALuint music = audio.music().source;
    // The reference for the gains below, so they hold whatever the default master volume is.
    const float full = sourceGain(music);

    // Paused: the music plays on, quieter; resumed: as loud as before.
    audio.setMusicDucked(true);
    EXPECT_EQ(sourceState(music), AL_PLAYING);
    EXPECT_NEAR(sourceGain(music), full * AudioManager::kDuckedMusicShare, 1e-6f);
    audio.setMusicDucked(false);
    EXPECT_NEAR(sourceGain(music), full, 1e-6f);
    // A volume changed while paused (on the options screen) leaves the music down, and the music's
    // own share holds when it comes back up.
    audio.setMusicDucked(true);
    // The ducking and the music share must multiply: the new share may neither lift the music
    // while it is ducked nor be lost when it comes back.
    audio.setMixLevels(0.5f, 1.0f);
    EXPECT_NEAR(sourceGain(music), full * 0.5f * AudioManager::kDuckedMusicShare, 1e-6f);
    audio.setMusicDucked(false);
    EXPECT_NEAR(sourceGain(music), full * 0.5f, 1e-6f);
    // Puts the shares back so that the restarted music can be compared with full again.
    audio.setMixLevels(1.0f, 1.0f);

    // An ending stopped the music and the power hums; the next game restarts one and silences the other.
    audio.playPlantHum(glm::vec3(0.0f), 0.8f);
    ASSERT_TRUE(audio.isPlantHumPlaying());
    audio.stopBackgroundMusic();
    // No volume is passed, so the manager has to remember the level of the earlier start; the gain
    // check below depends on it.
    audio.restartBackgroundMusic();
    EXPECT_EQ(sourceState(music), AL_PLAYING);
    EXPECT_NEAR(sourceGain(music), full, 1e-6f);
    audio.stopPlantHum();
    EXPECT_FALSE(audio.isPlantHumPlaying());
}

TEST_F(AudioTest, SurroundFileIsUploadedAsStereoOfTheSameLength) {
    TempDir dir;
    const fs::path file = dir.path() / "surround.ogg";
    // Six channels and 22050 frames at 44100 Hz, which is half a second.
    writeTone(file, 6, 44100, 22050, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    ASSERT_TRUE(audio.initialize());
    ConsoleCapture console;
    ASSERT_TRUE(audio.loadFootsteps(file.string()));
    const ALuint buffer = audio.footsteps().buffer;
    EXPECT_EQ(bufferValue(buffer, AL_CHANNELS), 2);
    EXPECT_EQ(bufferValue(buffer, AL_FREQUENCY), 44100);
    // Half a second of stereo 16-bit frames: played at the file's speed.
    EXPECT_EQ(bufferValue(buffer, AL_SIZE), 22050 * 2 * 2);
    EXPECT_EQ(console.err(), "");
}

TEST_F(AudioTest, BrokenFilesAreReportedNotFatal) {
    TempDir dir;
    const fs::path good = sourceDir() / "assets/resources/audio/jumpscares/jumpscare_06.ogg";
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir.path() / name, std::ios::binary) << content;
        return (dir.path() / name).string();
    };
    // Begins with the Ogg page signature, so it looks like an Ogg file until the rest of the page
    // is read.
    const std::string garbage = write("garbage.ogg", "OggS" + std::string(4000, '\x5a'));
    const std::string empty = write("empty.ogg", "");
    const std::string text = write("text.ogg", "this is not a sound\n");
    const std::string headerOnly = write("header.ogg", bytes.substr(0, 200));
    const std::string truncated = write("truncated.ogg", bytes.substr(0, bytes.size() * 2 / 3));
    // Overwrites 2000 bytes from one third of the way in and leaves the beginning intact so that
    // the file still opens. The source file must be at least 3000 bytes long, or the loop would
    // run past the end of the string.
    const std::string corruptMiddle = [&] {
        std::string b = bytes;
        for (std::size_t i = b.size() / 3; i < b.size() / 3 + 2000; ++i) b[i] = char(i * 31);
        return write("corrupt.ogg", b);
    }();

    ASSERT_TRUE(audio.initialize());
    // Files libsndfile refuses: the two open-failure lines, the reason from libsndfile.
    for (const std::string& path : {garbage, empty, text, headerOnly}) {
        SCOPED_TRACE(path);
        ConsoleCapture console;
        EXPECT_FALSE(audio.loadPickup(path));
        const auto err = console.errLines();
        ASSERT_EQ(err.size(), 2u);
        EXPECT_EQ(err[0], "Failed to open pickup sound file: " + path);
        EXPECT_EQ(err[1].rfind("Error: ", 0), 0u);
        EXPECT_GT(err[1].size(), 7u);
        // A refused file leaves no source behind. This holds because these files come before the
        // first one that loads.
        EXPECT_EQ(audio.pickup().source, 0u);
    }
    // A stream cut short has no length: what decodes is kept, with a warning, and it plays.
    {
        ConsoleCapture console;
        ASSERT_TRUE(audio.loadPickup(truncated));
        const auto err = console.errLines();
        ASSERT_EQ(err.size(), 1u);
        EXPECT_EQ(err[0].rfind("Warning: Only read ", 0), 0u) << err[0];
        const ALint bytes = bufferValue(audio.pickup().buffer, AL_SIZE);
        EXPECT_GT(bytes, 0);
        // A buffer for 88200 stereo 16-bit frames would be 352800 bytes; the buffer must hold only
        // what was decoded, not be padded to that length.
        EXPECT_LT(bytes, 88200 * 2 * 2);
        audio.playPickup(0.5f);
        EXPECT_EQ(sourceState(audio.pickup().source), AL_PLAYING);
    }
    // Damaged pages in the middle: it still loads; any complaint is a short-read warning.
    ConsoleCapture console;
    EXPECT_TRUE(audio.loadPickup(corruptMiddle));
    for (const auto& line : console.errLines()) EXPECT_EQ(line.rfind("Warning: Only read ", 0), 0u) << line;
    EXPECT_NE(audio.pickup().source, 0u);
}

TEST_F(AudioTest, LoadersNeedAnInitialisedSystem) {
    WorkingDirectory cwd(sourceDir());
    const std::string file = audioDir + "pickup.ogg";
    // One short file serves every loader, since only the state of the system matters here, not the
    // sound.
    const std::vector<std::function<bool()>> loaders = {
        [&] { return audio.loadBackgroundMusic(file); }, [&] { return audio.loadFootsteps(file); },
        [&] { return audio.loadRunning(file); },         [&] { return audio.loadPickup(file); },
        [&] { return audio.loadDistortedSound(file); },  [&] { return audio.loadJumpscareSounds(); },
    };
    // Run both before initialize() and after shutdown(), because a manager that was shut down must
    // refuse just like one never started.
    auto expectRefused = [&] {
        for (const auto& load : loaders) {
            ConsoleCapture console;
            EXPECT_FALSE(load());
            EXPECT_EQ(console.errLines(), std::vector<std::string>{"Audio system not initialized"});
        }
    };
    expectRefused();

    ASSERT_TRUE(audio.initialize());
    {
        ConsoleCapture quiet;
        for (const auto& load : loaders) EXPECT_TRUE(load());
        // Loading again replaces the previous sound without complaint.
        EXPECT_TRUE(audio.loadPickup(file));
        EXPECT_EQ(quiet.err(), "");
    }
    audio.shutdown();
    // Shutdown also has to clear the stored names, or later calls would use sources that no longer
    // exist.
    EXPECT_EQ(audio.music().source, 0u);
    EXPECT_TRUE(audio.jumpscares().empty());
    expectRefused();
    // With nothing loaded, playing does nothing beyond the music and jumpscare lines.
    ConsoleCapture console;
    audio.playFootsteps(0.6f);
    audio.playPickup(0.5f);
    audio.toggleMusic();
    audio.playBackgroundMusic(0.1f);
    audio.playJumpscare(0, 0.6f);
    // The order follows the calls, and toggleMusic() with no music adds no line of its own.
    EXPECT_EQ(console.errLines(),
              (std::vector<std::string>{"No background music loaded", "No jumpscare sounds available or sounds are muted"}));
}

TEST_F(AudioTest, ReadsTheDesktopSoundTheme) {
    const fs::path theme = "/usr/share/sounds/freedesktop/stereo";
    // Fatal, because iterating over a folder that does not exist would throw instead of giving
    // this hint.
    ASSERT_TRUE(fs::is_directory(theme)) << "sound-theme-freedesktop is missing: run tools/setup.sh";
    ASSERT_TRUE(audio.initialize());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(theme)) {
        if (entry.path().extension() != ".oga") continue;
        ++files;
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        SF_INFO info{};
        // Opened directly with libsndfile first, so the expected channels, rate and length do not
        // come from the code under test.
        SNDFILE* probe = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(probe, nullptr);
        sf_close(probe);

        ConsoleCapture console;
        // From the second file on, the previous one has just been started as music, so this also
        // covers replacing a source in use.
        ASSERT_TRUE(audio.loadBackgroundMusic(path));
        EXPECT_EQ(console.outLines(),
                  (std::vector<std::string>{"Successfully loaded background music: " + path,
                                            "Channels: " + std::to_string(info.channels) +
                                                ", Sample rate: " + std::to_string(info.samplerate)}));
        EXPECT_EQ(console.err(), "") << "every sample decodes";
        const ALuint buffer = audio.music().buffer;
        EXPECT_EQ(bufferValue(buffer, AL_CHANNELS), info.channels);
        EXPECT_EQ(bufferValue(buffer, AL_FREQUENCY), info.samplerate);
        // Two bytes per sample: one second of stereo at 44100 Hz would be 2 x 2 x 44100 = 176400
        // bytes. Nothing may be cut off or padded.
        EXPECT_EQ(bufferValue(buffer, AL_SIZE), 2 * info.channels * info.frames);
        audio.playBackgroundMusic(0.1f);
        EXPECT_EQ(sourceState(audio.music().source), AL_PLAYING);
    }
    // Keeps the test from passing on a folder with few or no sounds in it, where the loop would
    // check next to nothing.
    EXPECT_GT(files, 20);
}

} // namespace
