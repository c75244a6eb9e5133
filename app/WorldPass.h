#pragma once
// The world as the playing frame and the end screen both draw it, from what their update left.
struct AppContext;
struct WorldFrame;

// Sky, scene uniforms, terrain, every visible scene object (the outlined one marked) and the
// Gloamer's body. Clearing or binding the target is the caller's.
void drawWorld(const AppContext& app, const WorldFrame& frame);
