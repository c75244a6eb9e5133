#pragma once
// Dynamic resolution in the running game: the scene's scale follows the real time of the playing
// frames. Only on the real clock: a run with a fixed frame time, or a headless one, keeps the
// quality's scale, so its frames and captures repeat exactly.
#include "render/RenderScaleController.h"

#include <optional>

struct AppContext;

struct RenderScaling {
    // Whether the run was looked at yet (on its first frame).
    bool decided = false;
    // Set while the scale follows the frame rate.
    std::optional<RenderScaleController> controller;
};

// Once per loop pass, before the frame: `previousFrameSeconds` is the real time of the frame
// before it. On a change of scale the scene's target and the outline pass's targets are remade at
// the new size. The first call prints "Render scale: automatic, 0.35 to 1 for <fps> fps" when the
// scale is to follow the frame rate.
void followFrameRate(AppContext& app, float previousFrameSeconds);

// The scale the scene is drawn at while it follows the frame rate, for the debug panel.
std::optional<float> automaticRenderScale(const AppContext& app);
