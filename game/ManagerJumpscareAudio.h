/*
 * Forwards the game session's sound requests to an AudioManager through the SessionAudio
 * interface, so that the session's rules depend on the interface alone.
 */
#pragma once
// The audio manager seen as the game session's sounds.
#include "game/SessionAudio.h"

class AudioManager;

class ManagerJumpscareAudio : public SessionAudio {
public:
    explicit ManagerJumpscareAudio(AudioManager& audio) : audio_(audio) {}

    void playJumpscare(int index, float volume) override;
    void playRandomJumpscare(float volume) override;
    bool isDistortedPlaying() const override;
    void playDistortedSound(float volume) override;
    void setDistortedVolume(float volume) override;
    void stopDistortedSound() override;
    void stopBackgroundMusic() override;

private:
    // Held by reference and not owned: the manager must outlive this object.
    AudioManager& audio_;
};
