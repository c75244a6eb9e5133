#pragma once
// What a state's update leaves for its draw: the view, the frustum, the object to outline and
// the counts. The draw reads it and changes nothing but GL.
#include "app/FrameView.h"
#include "render/Frustum.h"
#include "world/ObjectCulling.h"

#include <cstdint>

struct WorldFrame {
    FrameView view;
    // Rebuilt from the view's projection each frame; all planes zero until then.
    Frustum frustum;
    // The scene object drawn with the outline mark (the usable target), -1 for none.
    std::int32_t outlineIndex = -1;
    // Objects and the Gloamer drawn as lines (the wireframe switch; never under the end screen).
    bool wireframeObjects = false;
    // The end screen stops drawing the world once its picture is fully in.
    bool showWorld = true;
    ObjectCounts counts;
    // This frame's time in seconds, for the HUD's fades and timers.
    float dt = 0.0f;
};
