#pragma once
// The world as the playing frame and the end screen both draw it, from what their update left.
struct AppContext;
struct WorldFrame;

// Scene uniforms, the Gloamer's body, every visible opaque scene object (the outlined one
// marked), the terrain, the sky behind them all, then the see-through objects. Clearing or
// binding the target is the caller's.
void drawWorld(const AppContext& app, const WorldFrame& frame);
