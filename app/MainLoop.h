#pragma once
struct AppContext;

// Runs frames until the window is asked to close, or one frame in a headless run. Each frame
// runs the current state's update, then the draw of that same state.
void runMainLoop(AppContext& app);

// One frame of the current state: its update with dt (seconds), then its draw.
void runStateFrame(AppContext& app, float dt);
