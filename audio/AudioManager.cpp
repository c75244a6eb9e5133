/*
 * Turns decoded sound files into OpenAL buffers and sources, then starts, stops and weights them.
 * initialize() has to succeed first, since the loaders refuse without it. Each loader leaves its
 * names in a Channel or in the two jumpscare vectors; a name of 0 means there is nothing to play,
 * which the public play and stop methods test before touching OpenAL. A gain is the product of the
 * sound's own volume, the master volume and the music or effects level. The mute flag keeps new
 * effects from starting, and shutdown() releases everything so that initialize() can run afresh.
 */
#include "audio/AudioManager.h"

#include "core/AssetPaths.h"
#include "core/Console.h"
#include "core/RandomSeed.h"
#include "audio/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

AudioManager* gAudioManager = nullptr;

// alGetError returns the recorded error and clears it, so a call covers everything since the
// previous check. An error from an unchecked call shows under the next context text: in
// playFootsteps, a rejected gain would be reported as "Failed to start footsteps". Checking right
// after a step keeps the text accurate.
void checkAlError(const std::string& context) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    std::string name;
    switch (error) {
    case AL_INVALID_NAME: name = "AL_INVALID_NAME"; break;
    case AL_INVALID_ENUM: name = "AL_INVALID_ENUM"; break;
    case AL_INVALID_VALUE: name = "AL_INVALID_VALUE"; break;
    case AL_INVALID_OPERATION: name = "AL_INVALID_OPERATION"; break;
    case AL_OUT_OF_MEMORY: name = "AL_OUT_OF_MEMORY"; break;
    default: name = "UNKNOWN ERROR: " + std::to_string(error); break;
    }
    logErr("OpenAL error (" + context + "): " + name);
}

namespace {

// A paused source counts as not playing, as does a finished one. The test for 0 lets callers pass
// an empty channel's source.
bool sourcePlaying(ALuint source) {
    if (source == 0) return false;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// A channel count other than 1 is uploaded as stereo. alBufferData wants the size in bytes, so
// 44100 mono samples give 88200, and it copies the data, so the caller's SoundFile may go out of
// scope afterwards. OpenAL places only mono buffers in space; position and falloff do nothing for
// a stereo one.
void uploadSamples(ALuint buffer, const SoundFile& sound) {
    const ALenum format = sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, sound.samples.data(), ALsizei(sound.samples.size() * sizeof(std::int16_t)),
                 sound.sampleRate);
}

// A source at the origin, at rest, pitch and gain 1. Without a falloff it sits on the listener
// (relative to it, so no distance ever weakens it); with one it is placed in the world.
ALuint makeSource(ALuint buffer, const AudioManager::Falloff* falloff = nullptr) {
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_SOURCE_RELATIVE, falloff ? AL_FALSE : AL_TRUE);
    // These feed the clamped inverse distance model chosen in initialize(). With droneFalloff (4,
    // 1, 60), a listener 20 m away hears 4 / (4 + 1 x 16) = 0.2 of the gain; from 60 m on the
    // share stays at 4 / 60, about 0.07, instead of sinking to zero.
    if (falloff) {
        alSourcef(source, AL_REFERENCE_DISTANCE, falloff->referenceDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, falloff->rolloff);
        alSourcef(source, AL_MAX_DISTANCE, falloff->maxDistance);
    }
    // For a relative source this means on the listener itself. A placed source waits at the world
    // origin until setDistortedPosition or playPlantHum moves it.
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    return source;
}

// The source goes first because OpenAL refuses to delete a buffer that is still attached to one.
// Zeroing the names makes a second call do nothing and lets the play methods see the channel as
// empty.
void releaseChannel(AudioManager::Channel& channel) {
    if (channel.source) {
        alSourceStop(channel.source);
        alDeleteSources(1, &channel.source);
        channel.source = 0;
    }
    if (channel.buffer) {
        alDeleteBuffers(1, &channel.buffer);
        channel.buffer = 0;
    }
}

} // namespace

// Each loader fills this by position, so a new field or a changed order must be carried through
// all of them. The success text is joined directly to the path, hence its trailing colon and
// space.
struct AudioManager::LoaderTexts {
    const char* cleanSource;
    const char* cleanBuffer;
    const char* openFailure;
    const char* generate;
    const char* fill;
    const char* attach;
    const char* success;  // nullptr: the loader prints nothing on success
    bool printFormat;     // adds "Channels: ..., Sample rate: ..." after the success line
    bool looping;         // looping is switched on at load
    const Falloff* placed;  // nullptr: plays at the listener
};

// Index 7 gives "audio/jumpscares/jumpscare_07.ogg"; index 0 has a name of its own. The result is
// a relative path, which loadJumpscareSounds passes through resourcePath before reading.
std::string AudioManager::jumpscareFile(int index) {
    if (index == 0) return "audio/jumpscares/start.ogg";
    char name[64];
    std::snprintf(name, sizeof name, "audio/jumpscares/jumpscare_%02d.ogg", index);
    return name;
}

// Seeds the random jumpscare pick and opens no device; that waits for initialize().
AudioManager::AudioManager() : rng(randomSeed("audio")) {}

AudioManager::~AudioManager() { shutdown(); }

// Opens the device, creates the context and makes it current, in that order. A failure undoes the
// earlier steps and leaves both pointers null and initialized false, so the loaders refuse and
// shutdown() has nothing to do.
bool AudioManager::initialize() {
    device = alcOpenDevice(nullptr);
    if (!device) {
        logErr("Failed to open default audio device");
        return false;
    }
    context = alcCreateContext(device, nullptr);
    if (!context) {
        logErr("Failed to create audio context");
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    if (!alcMakeContextCurrent(context)) {
        logErr("Failed to make audio context current");
        alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        return false;
    }
    initialized = true;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // On a first start no channel has a source yet, so this just clamps the volume; gains are set
    // when sounds are played.
    setMasterVolume(masterVolume);
    return true;
}

void AudioManager::shutdown() {
    // Lets the destructor follow an explicit shutdown() or a failed initialize() without touching
    // OpenAL.
    if (!initialized) return;
    for (Channel* channel : {&musicChannel, &footstepsChannel, &runningChannel, &pickupChannel, &distortedChannel,
                             &plantHumChannel}) {
        releaseChannel(*channel);
    }
    // The jumpscare sources all go before the buffers, for the same reason as in releaseChannel.
    // Zeros stand for files that failed to load and are skipped.
    for (ALuint& source : jumpscareSources) {
        if (source) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
    }
    for (ALuint& buffer : jumpscareBuffers) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    jumpscareSources.clear();
    jumpscareBuffers.clear();
    // The deletions above need a current context, so they come first. The context must stop being
    // current before it is destroyed, and the device can close only once its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    initialized = false;
}

// The old sound is released before the new file is read, so a failed read leaves the channel empty
// rather than with its previous sound. OpenAL errors are logged by checkAlError but do not change
// the result: false means that the audio system is not initialized or that the file could not be
// read.
bool AudioManager::loadChannel(Channel& channel, const std::string& path, const LoaderTexts& texts) {
    if (!initialized) {
        logErr("Audio system not initialized");
        return false;
    }
    if (channel.source) {
        alSourceStop(channel.source);
        alDeleteSources(1, &channel.source);
        channel.source = 0;
        checkAlError(texts.cleanSource);
    }
    if (channel.buffer) {
        alDeleteBuffers(1, &channel.buffer);
        channel.buffer = 0;
        checkAlError(texts.cleanBuffer);
    }

    SoundFile sound;
    if (!readSoundFile(path, {texts.openFailure, ""}, sound)) return false;

    alGenBuffers(1, &channel.buffer);
    checkAlError(texts.generate);
    uploadSamples(channel.buffer, sound);
    checkAlError(texts.fill);
    channel.source = makeSource(channel.buffer, texts.placed);
    checkAlError(texts.attach);
    // Channels loaded without this either get looping when played, as the music does, or play a
    // single pass.
    if (texts.looping) alSourcei(channel.source, AL_LOOPING, AL_TRUE);
    if (texts.success) logOut(texts.success + path);
    if (texts.printFormat) {
        // Prints fileChannels, not the channels value from which uploadSamples chose the format.
        logOut("Channels: " + std::to_string(sound.fileChannels) +
               ", Sample rate: " + std::to_string(sound.sampleRate));
    }
    return true;
}

bool AudioManager::loadBackgroundMusic(const std::string& path) {
    static const LoaderTexts texts{"Failed to clean up previous source", "Failed to clean up previous buffer",
                                   "Failed to open background music file: ", "Failed to generate buffer",
                                   "Failed to fill buffer", "Failed to attach buffer to source",
                                   "Successfully loaded background music: ", true, false, nullptr};
    // The music's result is its new source name: non-zero means loaded.
    return loadChannel(musicChannel, path, texts) && musicChannel.source != 0;
}

// Looping is off: one play is one pass, and a longer walk needs playFootsteps called again after
// the sound has ended.
bool AudioManager::loadFootsteps(const std::string& path) {
    static const LoaderTexts texts{"Failed to clean up previous footsteps source",
                                   "Failed to clean up previous footsteps buffer",
                                   "Failed to open footsteps sound file: ", "Failed to generate footsteps buffer",
                                   "Failed to fill footsteps buffer", "Failed to attach buffer to footsteps source",
                                   "Successfully loaded footsteps sound: ", false, false, nullptr};
    return loadChannel(footstepsChannel, path, texts);
}

bool AudioManager::loadRunning(const std::string& path) {
    static const LoaderTexts texts{"Failed to clean up previous running source",
                                   "Failed to clean up previous running buffer",
                                   "Failed to open running sound file: ", "Failed to generate running buffer",
                                   "Failed to fill running buffer", "Failed to attach buffer to running source",
                                   "Successfully loaded running sound: ", false, false, nullptr};
    return loadChannel(runningChannel, path, texts);
}

bool AudioManager::loadPickup(const std::string& path) {
    static const LoaderTexts texts{"Failed to clean up previous pickup source",
                                   "Failed to clean up previous pickup buffer",
                                   "Failed to open pickup sound file: ", "Failed to generate pickup buffer",
                                   "Failed to fill pickup buffer", "Failed to set pickup buffer to source",
                                   nullptr, false, false, nullptr};
    return loadChannel(pickupChannel, path, texts);
}

// Loops from the moment it is loaded, so playDistortedSound only has to start it. Being placed, it
// is heard according to the distance between the listener and the point last given to
// setDistortedPosition.
bool AudioManager::loadDistortedSound(const std::string& path) {
    static const LoaderTexts texts{"Failed to clean up previous distorted source",
                                   "Failed to clean up previous distorted buffer",
                                   "Failed to open distorted sound file: ", "Failed to generate distorted buffer",
                                   "Failed to fill distorted buffer", "Failed to set distorted buffer to source",
                                   "Successfully loaded distorted sound: ", false, true, &droneFalloff};
    return loadChannel(distortedChannel, path, texts);
}

// With plantHumFalloff (5, 1.5, 80), a listener 15 m away hears 5 / (5 + 1.5 x 10) = 0.25 of the
// gain.
bool AudioManager::loadPlantHum(const std::string& path) {
    static const LoaderTexts texts{"Failed to clean up previous plant hum source",
                                   "Failed to clean up previous plant hum buffer",
                                   "Failed to open plant hum sound file: ", "Failed to generate plant hum buffer",
                                   "Failed to fill plant hum buffer", "Failed to set plant hum buffer to source",
                                   nullptr, false, true, &plantHumFalloff};
    return loadChannel(plantHumChannel, path, texts);
}

// The two vectors grow in step, one entry for each index, so a position in them is also the file's
// number. A repeated call releases the earlier set first. One readable file is enough for true;
// the others leave gaps of 0.
bool AudioManager::loadJumpscareSounds() {
    if (!initialized) {
        logErr("Audio system not initialized");
        return false;
    }
    for (ALuint& source : jumpscareSources) {
        if (source) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
    }
    for (ALuint& buffer : jumpscareBuffers) {
        if (buffer) alDeleteBuffers(1, &buffer);
    }
    jumpscareSources.clear();
    jumpscareBuffers.clear();

    int loaded = 0;
    for (int index = 0; index < jumpscareCount; ++index) {
        const std::string path = resourcePath(jumpscareFile(index));
        SoundFile sound;
        if (!readSoundFile(path, {"Warning: Failed to open jumpscare sound file: ", " for " + path}, sound)) {
            // Holds the place of the unreadable file: if index 3 fails, index 4 still finds its
            // own sound, and playJumpscare(3) logs that it is not loaded.
            jumpscareBuffers.push_back(0);
            jumpscareSources.push_back(0);
            continue;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        checkAlError("Failed to generate jumpscare buffer");
        uploadSamples(buffer, sound);
        checkAlError("Failed to fill jumpscare buffer");
        const ALuint source = makeSource(buffer);
        checkAlError("Failed to set jumpscare buffer to source");
        jumpscareBuffers.push_back(buffer);
        jumpscareSources.push_back(source);
        ++loaded;
        logOut("Successfully loaded jumpscare sound: " + path);
    }
    // The vectors are not empty in this case but hold 21 zeros, so the play methods get past their
    // empty test and stop at the one for a source of 0.
    if (loaded == 0) {
        logErr("No jumpscare sounds were loaded successfully!");
        return false;
    }
    logOut("Loaded " + std::to_string(loaded) + " out of " + std::to_string(jumpscareCount) +
           " jumpscare sounds.");
    return true;
}

// Also serves as a restart, because alSourcePlay on a source that is already playing begins again
// from the top. At the starting master volume of 0.1 and full music level, a volume of 0.3 gives a
// gain of 0.03.
void AudioManager::playBackgroundMusic(float volume) {
    if (!musicChannel.source) {
        logErr("No background music loaded");
        return;
    }
    // Kept for musicGain(), which later volume changes go through, and for
    // restartBackgroundMusic().
    musicVolume = volume;
    alSourcef(musicChannel.source, AL_GAIN, volume * masterVolume * musicLevel);
    checkAlError("Failed to set volume");
    alSourcei(musicChannel.source, AL_LOOPING, AL_TRUE);
    checkAlError("Failed to set looping");
    alSourcePlay(musicChannel.source);
    checkAlError("Failed to play background music");
    logOut("Started playing background music at volume " + formatNumber(volume));
}

void AudioManager::stopBackgroundMusic() {
    if (!musicChannel.source) return;
    alSourceStop(musicChannel.source);
    checkAlError("Failed to stop background music");
}

// The flag is stored even when no music is loaded, so later uses of musicGain() take it into
// account. With master 0.1, music volume 0.3 and full music level, ducking lowers the gain from
// 0.03 to 0.0105.
void AudioManager::setMusicDucked(bool ducked) {
    musicDucked = ducked;
    if (!musicChannel.source) return;
    alSourcef(musicChannel.source, AL_GAIN, musicGain());
    checkAlError("Failed to set background music volume");
}

void AudioManager::toggleMusic() {
    if (!musicChannel.source) return;
    // alSourcePlay resumes a paused source from where it stopped, so the music goes on rather than
    // starting over.
    if (musicPaused) {
        alSourcePlay(musicChannel.source);
        checkAlError("Failed to resume background music");
    } else {
        alSourcePause(musicChannel.source);
        checkAlError("Failed to pause background music");
    }
    musicPaused = !musicPaused;
}

void AudioManager::playFootsteps(float volume) {
    // The playing test lets this be called again and again without restarting the sample. A volume
    // passed while the sound still runs is ignored; it counts only at a start.
    if (!footstepsChannel.source || effectsMuted || sourcePlaying(footstepsChannel.source)) return;
    alSourcef(footstepsChannel.source, AL_GAIN, volume * masterVolume * effectsLevel);
    alSourcei(footstepsChannel.source, AL_LOOPING, AL_FALSE);
    alSourcePlay(footstepsChannel.source);
    checkAlError("Failed to start footsteps");
}

void AudioManager::stopFootsteps() {
    if (!footstepsChannel.source) return;
    alSourceStop(footstepsChannel.source);
    checkAlError("Failed to stop footsteps");
}

bool AudioManager::isFootstepsPlaying() const { return sourcePlaying(footstepsChannel.source); }

// Works as playFootsteps does but on its own source, so starting one does not cut off the other.
void AudioManager::playRunning(float volume) {
    if (!runningChannel.source || effectsMuted || sourcePlaying(runningChannel.source)) return;
    alSourcef(runningChannel.source, AL_GAIN, volume * masterVolume * effectsLevel);
    alSourcei(runningChannel.source, AL_LOOPING, AL_FALSE);
    alSourcePlay(runningChannel.source);
    checkAlError("Failed to start running sound");
}

bool AudioManager::isRunningPlaying() const { return sourcePlaying(runningChannel.source); }

void AudioManager::playPickup(float volume) {
    if (!pickupChannel.source || effectsMuted) return;
    alSourcef(pickupChannel.source, AL_GAIN, volume * masterVolume * effectsLevel);
    checkAlError("Failed to set pickup sound volume");
    // Unlike the steps, a new pickup cuts off the one still sounding and starts from the first
    // sample, so pickups in quick succession are each heard.
    alSourceStop(pickupChannel.source);
    alSourcei(pickupChannel.source, AL_SAMPLE_OFFSET, 0);
    alSourcePlay(pickupChannel.source);
    checkAlError("Failed to play pickup sound");
}

void AudioManager::playDistortedSound(float volume) {
    if (!distortedChannel.source || effectsMuted) return;
    // Set before the playing test, so a call while the drone sounds changes its volume and leaves
    // the loop running undisturbed.
    alSourcef(distortedChannel.source, AL_GAIN, volume * masterVolume * effectsLevel);
    if (sourcePlaying(distortedChannel.source)) return;
    alSourcePlay(distortedChannel.source);
    checkAlError("Failed to start distorted sound");
}

// Changes the gain without starting the drone, and does so while effects are muted too. The next
// playDistortedSound that gets past the mute test replaces it with its own volume.
void AudioManager::setDistortedVolume(float volume) {
    if (!distortedChannel.source) return;
    alSourcef(distortedChannel.source, AL_GAIN, volume * masterVolume * effectsLevel);
    checkAlError("Failed to set distorted sound volume");
}

void AudioManager::stopDistortedSound() {
    if (!distortedChannel.source) return;
    alSourceStop(distortedChannel.source);
    checkAlError("Failed to stop distorted sound");
}

bool AudioManager::isDistortedPlaying() const { return sourcePlaying(distortedChannel.source); }

// Takes world coordinates, the same space as setListenerPosition, because the drone's source is
// not relative to the listener.
void AudioManager::setDistortedPosition(const glm::vec3& position) {
    if (!distortedChannel.source) return;
    alSource3f(distortedChannel.source, AL_POSITION, position.x, position.y, position.z);
    checkAlError("Failed to place distorted sound");
}

void AudioManager::playPlantHum(const glm::vec3& position, float volume) {
    // Position and volume are taken up only at a start; while the hum plays, new values are
    // ignored. Looping was set at load, so one start lasts until stopPlantHum(), muting or
    // shutdown().
    if (!plantHumChannel.source || effectsMuted || sourcePlaying(plantHumChannel.source)) return;
    alSource3f(plantHumChannel.source, AL_POSITION, position.x, position.y, position.z);
    alSourcef(plantHumChannel.source, AL_GAIN, volume * masterVolume * effectsLevel);
    alSourcePlay(plantHumChannel.source);
    checkAlError("Failed to start plant hum");
}

bool AudioManager::isPlantHumPlaying() const { return sourcePlaying(plantHumChannel.source); }

void AudioManager::stopPlantHum() {
    if (!plantHumChannel.source) return;
    alSourceStop(plantHumChannel.source);
    checkAlError("Failed to stop plant hum");
}

// Does not check index: the caller must have made sure that it lies within the vector and that its
// source is not 0, as both play methods do.
void AudioManager::startJumpscare(int index, float volume) {
    const ALuint source = jumpscareSources[std::size_t(index)];
    alSourcef(source, AL_GAIN, volume * masterVolume * effectsLevel);
    checkAlError("Failed to set jumpscare sound volume");
    // Stopping and rewinding makes a repeated jumpscare start over. Different indexes have
    // separate sources, so their sounds can overlap.
    alSourceStop(source);
    alSourcei(source, AL_SAMPLE_OFFSET, 0);
    alSourcePlay(source);
    checkAlError("Failed to play jumpscare sound");
    logOut("Playing jumpscare sound " + std::to_string(index) + " (" + jumpscareFile(index) + ") at volume " +
           formatNumber(volume));
}

void AudioManager::playJumpscare(int index, float volume) {
    if (jumpscareSources.empty() || jumpscareBuffers.empty() || effectsMuted) {
        logErr("No jumpscare sounds available or sounds are muted");
        return;
    }
    const int count = int(jumpscareSources.size());
    // After a load the range is 0 to 20 and includes files that failed; the next test catches
    // those.
    if (index < 0 || index >= count) {
        logErr("Invalid jumpscare index: " + std::to_string(index) + " (valid range: 0-" +
               std::to_string(count - 1) + ")");
        return;
    }
    if (jumpscareSources[std::size_t(index)] == 0) {
        logErr("Jumpscare sound not loaded at index: " + std::to_string(index));
        return;
    }
    startJumpscare(index, volume);
}

void AudioManager::playRandomJumpscare(float volume) {
    if (jumpscareSources.empty() || jumpscareBuffers.empty() || effectsMuted) {
        logErr("No jumpscare sounds available or sounds are muted");
        return;
    }
    // Each index from 0 to 20 is equally likely, so the game-start sound can come up too. A pick
    // that is not loaded is logged and not drawn again, which leaves that call silent.
    const int index = jumpscarePick(rng);
    if (index < int(jumpscareSources.size()) && jumpscareSources[std::size_t(index)] != 0) {
        startJumpscare(index, volume);
    } else {
        logErr("Invalid jumpscare index or sound not loaded: " + std::to_string(index));
    }
}

// Muting stops the step, drone, pickup and hum sources. Unmuting starts nothing by itself: a sound
// comes back with its next play call, which placeWorldSounds makes for the hum while the power is
// on.
void AudioManager::toggleSoundEffects() {
    effectsMuted = !effectsMuted;
    if (!effectsMuted) return;
    if (sourcePlaying(footstepsChannel.source)) {
        alSourceStop(footstepsChannel.source);
        checkAlError("Failed to stop footsteps");
    }
    if (sourcePlaying(runningChannel.source)) {
        alSourceStop(runningChannel.source);
        checkAlError("Failed to stop running sound");
    }
    if (sourcePlaying(distortedChannel.source)) {
        alSourceStop(distortedChannel.source);
        checkAlError("Failed to stop distorted sound");
    }
    // No playing test is needed here, since stopping an idle source has no effect.
    if (pickupChannel.source) {
        alSourceStop(pickupChannel.source);
        checkAlError("Failed to stop pickup sound");
    }
    if (sourcePlaying(plantHumChannel.source)) {
        alSourceStop(plantHumChannel.source);
        checkAlError("Failed to stop plant hum");
    }
}

// Values outside the range are clamped, so 1.5 counts as 1. Sounds that applyVolumes does not
// touch take up the new effects level at their next start or volume call.
void AudioManager::setMixLevels(float music, float effects) {
    musicLevel = std::clamp(music, 0.0f, 1.0f);
    effectsLevel = std::clamp(effects, 0.0f, 1.0f);
    applyVolumes();
}

void AudioManager::setMasterVolume(float value) {
    masterVolume = std::clamp(value, 0.0f, 1.0f);
    applyVolumes();
}

namespace {
void printVolume(float master) {
    // Rounds to whole tens, so 0.25 prints as 30%. The rounding also hides the small float errors
    // that repeated steps of 0.1 build up.
    logOut("Volume: " + std::to_string(std::lround(master * 10.0f) * 10) + "%");
}
} // namespace

void AudioManager::volumeUp() {
    // The clamp shortens the last step: from 0.95 the volume goes to 1.0, not 1.05.
    masterVolume = std::clamp(masterVolume + 0.1f, 0.0f, 1.0f);
    applyVolumes();
    printVolume(masterVolume);
}

void AudioManager::volumeDown() {
    // From 0.05 the volume stops at 0; without the clamp the gain would turn negative, which
    // OpenAL rejects.
    masterVolume = std::clamp(masterVolume - 0.1f, 0.0f, 1.0f);
    applyVolumes();
    printVolume(masterVolume);
}

// Brings the music and both step sources to the current levels, playing or not. Channels without a
// source are skipped, so it can run before anything is loaded.
void AudioManager::applyVolumes() {
    if (musicChannel.source) {
        alSourcef(musicChannel.source, AL_GAIN, musicGain());
        checkAlError("Failed to set background music volume");
    }
    if (footstepsChannel.source) {
        // The volume given to playFootsteps is not stored, so 0.2 takes its place here: master 0.5
        // and effects level 0.5 give 0.05. The next start sets the gain from its own argument
        // again.
        alSourcef(footstepsChannel.source, AL_GAIN, masterVolume * 0.2f * effectsLevel);
        checkAlError("Failed to set footsteps volume");
    }
    if (runningChannel.source) {
        alSourcef(runningChannel.source, AL_GAIN, masterVolume * 0.2f * effectsLevel);
        checkAlError("Failed to set running volume");
    }
}

// Matters to the placed sounds, the drone and the hum; the relative sources move with the
// listener. Without initialize() there is no current context to take the call, hence the guard.
void AudioManager::setListenerPosition(float x, float y, float z) {
    if (!initialized) return;
    alListener3f(AL_POSITION, x, y, z);
}

void AudioManager::setListenerOrientation(const glm::vec3& at, const glm::vec3& up) {
    if (!initialized) return;
    // AL_ORIENTATION reads six floats from one array, the facing direction first and the up vector
    // after it.
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}
