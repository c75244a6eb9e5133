#pragma once
// The game's one audio manager: owns the OpenAL device and context, decodes every sound at
// start-up into its own buffer and source, and plays music, steps, effects and jumpscares
// under one master volume.
#include <AL/al.h>
#include <AL/alc.h>
#include <glm/vec3.hpp>

#include <random>
#include <string>
#include <vector>

class AudioManager {
public:
    // One sound with its own source; 0 = none.
    struct Channel {
        ALuint source = 0;
        ALuint buffer = 0;
    };

    // The 21 jumpscare files, index 0 = the game-start sound.
    static constexpr int jumpscareCount = 21;
    static std::string jumpscareFile(int index);

    AudioManager();
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    bool initialize();
    void shutdown();
    bool isInitialized() const { return initialized; }

    bool loadBackgroundMusic(const std::string& path);
    bool loadFootsteps(const std::string& path);
    bool loadRunning(const std::string& path);
    bool loadPickup(const std::string& path);
    bool loadDistortedSound(const std::string& path);
    bool loadJumpscareSounds();

    void playBackgroundMusic(float volume);
    void stopBackgroundMusic();
    void toggleMusic();

    void playFootsteps(float volume);
    void stopFootsteps();
    bool isFootstepsPlaying() const;
    void playRunning(float volume);
    bool isRunningPlaying() const;
    void playPickup(float volume);

    void playDistortedSound(float volume);
    void setDistortedVolume(float volume);
    void stopDistortedSound();
    bool isDistortedPlaying() const;

    void playJumpscare(int index, float volume);
    void playRandomJumpscare(float volume);

    void toggleSoundEffects();
    bool areEffectsMuted() const { return effectsMuted; }
    bool isMusicPaused() const { return musicPaused; }

    // value is clamped to [0, 1].
    void setMasterVolume(float value);
    float getMasterVolume() const { return masterVolume; }
    void volumeUp();
    void volumeDown();
    void applyVolumes();

    void setListenerPosition(float x, float y, float z);
    void setListenerOrientation(const glm::vec3& at, const glm::vec3& up);

    // Read-only views for the debug panel and tests.
    const Channel& music() const { return musicChannel; }
    const Channel& footsteps() const { return footstepsChannel; }
    const Channel& running() const { return runningChannel; }
    const Channel& pickup() const { return pickupChannel; }
    const Channel& distorted() const { return distortedChannel; }
    const std::vector<ALuint>& jumpscares() const { return jumpscareSources; }

private:
    // The texts that differ between the single-sound loaders.
    struct LoaderTexts;
    bool loadChannel(Channel& channel, const std::string& path, const LoaderTexts& texts);
    void startJumpscare(int index, float volume);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Channel musicChannel;
    Channel footstepsChannel;
    Channel runningChannel;
    Channel pickupChannel;
    Channel distortedChannel;
    std::vector<ALuint> jumpscareBuffers;
    std::vector<ALuint> jumpscareSources;
    std::mt19937 rng;
    std::uniform_int_distribution<int> jumpscarePick{0, jumpscareCount - 1};
    bool initialized = false;
    float musicVolume = 0.3f;
    bool musicPaused = false;
    bool effectsMuted = false;
    float masterVolume = 0.1f;
};

// Reports a pending OpenAL error on standard error as "OpenAL error (context): NAME"; never stops the caller.
void checkAlError(const std::string& context);

// The audio manager of the running game; nullptr until the audio set-up step creates it.
extern AudioManager* gAudioManager;
