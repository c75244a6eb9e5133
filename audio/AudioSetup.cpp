/*
 * Brings the audio manager up and takes it down again. initAudio creates the manager, points
 * gAudioManager at it and runs the loading chain, which stops at the first required sound that
 * fails. releaseAudio shuts the manager down, clears the alias and frees the object. The caller
 * owns the manager through the unique_ptr, so the plain pointer gAudioManager must not be used
 * after the release.
 */
#include "audio/AudioSetup.h"

#include "core/AssetPaths.h"
#include "core/Console.h"
#include "audio/AudioManager.h"

namespace {
bool loadGameAudio(AudioManager& audio) {
    if (!audio.initialize()) {
        logErr("Failed to initialize audio system");
        return false;
    }
    logOut("Audio system was initialized.");

    const std::string musicPath = resourcePath("audio/ambient_background.ogg");
    if (!audio.loadBackgroundMusic(musicPath)) {
        logErr("Failed to load background music from: " + musicPath);
        return false;
    }
    // The music starts before the effects are loaded, so a later failure returns false with the
    // music already started; the manager still has to go through releaseAudio.
    audio.playBackgroundMusic(0.1f);
    logOut("Background music started playing.");

    const std::string footstepsPath = resourcePath("audio/footstep.ogg");
    if (!audio.loadFootsteps(footstepsPath)) {
        logErr("Failed to load footsteps sound from: " + footstepsPath);
        return false;
    }
    const std::string runningPath = resourcePath("audio/running.ogg");
    if (!audio.loadRunning(runningPath)) {
        logErr("Failed to load running sound from: " + runningPath);
        return false;
    }
    const std::string pickupPath = resourcePath("audio/pickup.ogg");
    if (!audio.loadPickup(pickupPath)) {
        logErr("Failed to load pickup sound from: " + pickupPath);
        return false;
    }
    const std::string distortedPath = resourcePath("audio/distorted_sound.ogg");
    if (!audio.loadDistortedSound(distortedPath)) {
        logErr("Failed to load distorted sound from: " + distortedPath);
        return false;
    }
    if (!audio.loadJumpscareSounds()) {
        logErr("Failed to load jumpscare sounds");
        return false;
    }
    // The plant's hum is only heard once the power is on: the game runs without it.
    const std::string humPath = resourcePath("audio/power_hum.ogg");
    if (!audio.loadPlantHum(humPath)) logErr("Failed to load plant hum sound from: " + humPath);
    return true;
}

}  // namespace

std::unique_ptr<AudioManager> initAudio(bool& loaded) {
    auto audio = std::make_unique<AudioManager>();
    gAudioManager = audio.get();
    loaded = loadGameAudio(*audio);
    return audio;
}

void releaseAudio(std::unique_ptr<AudioManager>& audio) {
    if (audio) audio->shutdown();
    // Compared before the reset, while audio still holds the address; an alias that points at
    // another manager is left alone.
    if (gAudioManager == audio.get()) gAudioManager = nullptr;
    audio.reset();
    logOut("Audio system was cleaned up.");
}
