/*
 * Passes each jumpscare, distorted-sound and music request straight to audio_ with its arguments
 * unchanged, so any limit on index or volume must come from the caller or from audio_.
 */
#include "game/ManagerJumpscareAudio.h"

#include "audio/AudioManager.h"

void ManagerJumpscareAudio::playJumpscare(int index, float volume) { audio_.playJumpscare(index, volume); }
void ManagerJumpscareAudio::playRandomJumpscare(float volume) { audio_.playRandomJumpscare(volume); }
// Asked afresh on every call; no playing flag is kept here that could drift from audio_.
bool ManagerJumpscareAudio::isDistortedPlaying() const { return audio_.isDistortedPlaying(); }
void ManagerJumpscareAudio::playDistortedSound(float volume) { audio_.playDistortedSound(volume); }
void ManagerJumpscareAudio::setDistortedVolume(float volume) { audio_.setDistortedVolume(volume); }
void ManagerJumpscareAudio::stopDistortedSound() { audio_.stopDistortedSound(); }
void ManagerJumpscareAudio::stopBackgroundMusic() { audio_.stopBackgroundMusic(); }
