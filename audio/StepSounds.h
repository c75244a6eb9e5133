#pragma once
// The walking sounds of a playing frame.
class AudioManager;

// Step volume the main loop asks for.
constexpr float stepVolume = 0.6f;

// While the player moved this frame and stands on the ground, keeps the running sound (running)
// or the footstep sound going: each restarts as soon as it has ended.
void updateStepSounds(AudioManager& audio, bool moved, bool onGround, bool running);
