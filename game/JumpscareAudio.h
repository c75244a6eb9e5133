#pragma once
// The sounds the jumpscare director plays: the jumpscare stingers and the looping drone of the
// Gloamer's nearness. The game's audio manager answers through ManagerJumpscareAudio; tests
// record the calls instead.

class JumpscareAudio {
public:
    virtual ~JumpscareAudio() = default;

    // Volumes are before the master volume (0..1).
    virtual void playJumpscare(int index, float volume) = 0;
    virtual void playRandomJumpscare(float volume) = 0;

    virtual bool isDistortedPlaying() const = 0;
    virtual void playDistortedSound(float volume) = 0;
    virtual void setDistortedVolume(float volume) = 0;
    virtual void stopDistortedSound() = 0;
};
