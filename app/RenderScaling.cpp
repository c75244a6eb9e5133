#include "app/RenderScaling.h"

#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/RunControl.h"
#include "core/Console.h"

namespace {
void startIfWanted(AppContext& app) {
    app.renderScaling.decided = true;
    const bool repeatable = app.run.runOptions().fixedFrameTime.has_value() || app.options.runHeadless;
    if (!app.renderProfile.autoRenderScale || repeatable) return;
    app.renderScaling.controller.emplace(app.settings.render.targetFps, app.renderProfile.renderScale);
    logOut("Render scale: automatic, " + formatNumber(kDynamicScaleFloor) + " to 1 for " +
           formatNumber(app.renderScaling.controller->targetFps()) + " fps");
}

void applyScale(AppContext& app, float scale) {
    // A refused target leaves the scene at the window's size, where no scale can help.
    if (!app.sceneTarget.rescale(scale)) app.renderScaling.controller.reset();
    if (!app.postProcessor) return;
    const Extent size = app.sceneTarget.sceneExtent();
    // A pass whose targets could not be remade is dropped: outlines are then simply not drawn.
    if (!app.postProcessor->resize(size.width, size.height)) app.postProcessor.reset();
}
}  // namespace

void followFrameRate(AppContext& app, float previousFrameSeconds) {
    if (!app.renderScaling.decided) startIfWanted(app);
    auto& controller = app.renderScaling.controller;
    // Only the playing frames draw the world; the screens before and after cost next to nothing.
    if (!controller || app.gameState != GameState::Playing) return;
    if (controller->addFrame(previousFrameSeconds)) applyScale(app, controller->scale());
}

std::optional<float> automaticRenderScale(const AppContext& app) {
    if (!app.renderScaling.controller) return std::nullopt;
    return app.renderScaling.controller->scale();
}
