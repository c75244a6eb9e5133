#pragma once
struct AppContext;

// Releases everything in order after the loop ends; returns the exit status (0 after a normal run).
int shutDown(AppContext& app);
