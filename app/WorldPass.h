#pragma once
// The parts of drawing the world that the playing frame and the end screen share.
struct AppContext;
class SceneObject;

// Per-frame scene uniforms (outline flag off), then the terrain with the lights and the fog.
void drawSceneUniformsAndTerrain(AppContext& app);

// Frustum (and, with fog, fog-range) culling of one object by the runtime flags; marks it visible
// when culling is off.
void cullSceneObject(SceneObject& object, const AppContext& app);
