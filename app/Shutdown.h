#pragma once
struct AppContext;

// Releases everything in order after the loop ends; returns the exit status (0 after a normal run).
int shutDown(AppContext& app);

// Releases, silently and in reverse order of start-up, whatever still exists: GL objects while
// the context does, then the window and GLFW, then the audio device and the physics objects.
// Clears every process-wide alias. After a failed start-up, and as the end of shutDown.
void releaseStartedObjects(AppContext& app);
