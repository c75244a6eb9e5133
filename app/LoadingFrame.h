#pragma once
// The loading state: the loading picture for 2 s, then the start screen.
struct AppContext;

// Counts the wait; once it is over, switches to the start screen and says so.
void updateLoading(AppContext& app, float dt);
// The loading picture, fully opaque.
void drawLoading(const AppContext& app);
