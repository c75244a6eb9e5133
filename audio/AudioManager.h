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

    // Sounds placed in the world (the drone at the Gloamer, the hum at the power plant) are mono and
    // fall off with distance from the listener: full within the reference distance, then as
    // reference / (reference + rolloff x (distance - reference)). Every other sound plays at the
    // listener, whatever the listener's position.
    struct Falloff {
        float referenceDistance;
        float rolloff;
        float maxDistance;
    };
    // The drone is at full strength within the distance that kills (4 m).
    static constexpr Falloff droneFalloff{4.0f, 1.0f, 60.0f};
    static constexpr Falloff plantHumFalloff{5.0f, 1.5f, 80.0f};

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
    // The power plant's running hum (looping, placed in the world); prints nothing on success.
    bool loadPlantHum(const std::string& path);

    void playBackgroundMusic(float volume);
    void stopBackgroundMusic();
    void toggleMusic();
    // Starts the music again from the top at the volume it had (a new game after an ending).
    void restartBackgroundMusic() { playBackgroundMusic(musicVolume); }
    // The pause menu plays the music on, at a fraction of its volume; false brings it back.
    void setMusicDucked(bool ducked);
    static constexpr float kDuckedMusicShare = 0.35f;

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
    // Where the drone comes from (the Gloamer), set every frame.
    void setDistortedPosition(const glm::vec3& position);

    // Starts the hum at position unless it plays already or effects are muted.
    void playPlantHum(const glm::vec3& position, float volume);
    bool isPlantHumPlaying() const;
    // A new game's power is off again.
    void stopPlantHum();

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
    // The player's shares of the master volume for the music and for every other sound, each 0 to 1
    // (1 and 1 at start). Sounds playing now follow at once where applyVolumes reaches them.
    void setMixLevels(float music, float effects);
    float getMusicLevel() const { return musicLevel; }
    float getEffectsLevel() const { return effectsLevel; }

    void setListenerPosition(float x, float y, float z);
    void setListenerOrientation(const glm::vec3& at, const glm::vec3& up);

    // Read-only views for the debug panel and tests.
    const Channel& music() const { return musicChannel; }
    const Channel& footsteps() const { return footstepsChannel; }
    const Channel& running() const { return runningChannel; }
    const Channel& pickup() const { return pickupChannel; }
    const Channel& distorted() const { return distortedChannel; }
    const Channel& plantHum() const { return plantHumChannel; }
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
    Channel plantHumChannel;
    std::vector<ALuint> jumpscareBuffers;
    std::vector<ALuint> jumpscareSources;
    std::mt19937 rng;
    std::uniform_int_distribution<int> jumpscarePick{0, jumpscareCount - 1};
    bool initialized = false;
    float musicVolume = 0.3f;
    bool musicPaused = false;
    bool effectsMuted = false;
    float masterVolume = 0.1f;
    float musicLevel = 1.0f;
    float effectsLevel = 1.0f;
    // Turned down under the pause menu, whatever volume changes meanwhile.
    bool musicDucked = false;
    float musicGain() const {
        return masterVolume * musicVolume * musicLevel * (musicDucked ? kDuckedMusicShare : 1.0f);
    }
};

// Reports a pending OpenAL error on standard error as "OpenAL error (context): NAME"; never stops the caller.
void checkAlError(const std::string& context);

// The audio manager of the running game; nullptr until the audio set-up step creates it.
extern AudioManager* gAudioManager;
