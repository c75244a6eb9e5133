#pragma once
// Every sound the game session's rules start or stop: the jumpscare director's stingers and
// drone, and the background music an ending stops. The game's audio manager answers through
// ManagerJumpscareAudio; tests record the calls in order.
#include "game/JumpscareAudio.h"

class SessionAudio : public JumpscareAudio {
public:
    virtual void stopBackgroundMusic() = 0;
};
