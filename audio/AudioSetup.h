#pragma once
// The audio step of start-up and shutdown: creates gAudioManager, loads every sound and starts
// the background music; releases it again at the end of the run.

// Returns true only when every sound loaded; the first failure prints its line and returns false
// (start-up treats that as fatal). gAudioManager stays published either way.
bool initAudio();

// Stops and releases gAudioManager, clears the pointer and prints "Audio system was cleaned up.".
void releaseAudio();
