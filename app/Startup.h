#pragma once
struct AppContext;

// Brings every subsystem up in order. False when a step failed; app.exitStatus then holds the
// process exit status (1) and the failure has been printed.
bool startUp(AppContext& app, int argc, char** argv);

// Clears the window and draws the loading picture fully opaque, then presents it.
void presentLoadingScreen(AppContext& app);
