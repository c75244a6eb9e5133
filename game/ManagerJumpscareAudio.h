#pragma once
// The audio manager seen as the jumpscare director's sounds.
#include "game/JumpscareAudio.h"

class AudioManager;

class ManagerJumpscareAudio : public JumpscareAudio {
public:
    explicit ManagerJumpscareAudio(AudioManager& audio) : audio_(audio) {}

    void playJumpscare(int index, float volume) override;
    void playRandomJumpscare(float volume) override;
    bool isDistortedPlaying() const override;
    void playDistortedSound(float volume) override;
    void setDistortedVolume(float volume) override;
    void stopDistortedSound() override;

private:
    AudioManager& audio_;
};
