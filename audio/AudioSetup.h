#pragma once
// The audio step of start-up and shutdown: makes the audio manager, loads every sound and starts
// the background music; releases it again at the end of the run.
#include <memory>

class AudioManager;

// Creates the manager and publishes it as gAudioManager (a non-owning alias), then loads every
// sound and starts the music. `loaded` is true only when every sound loaded (the plant's hum
// aside: without it the game goes on silent there); the first failure prints its line. The manager is returned either way, so the caller can close its device.
std::unique_ptr<AudioManager> initAudio(bool& loaded);

// Stops and releases the manager, clears gAudioManager and prints "Audio system was cleaned up.".
void releaseAudio(std::unique_ptr<AudioManager>& audio);
