/*
 * Mirrors GL_CULL_FACE in enabled_ to skip redundant GL calls.
 */
#include "render/BackFaceCulling.h"

#include "render/gl.h"

BackFaceCulling::BackFaceCulling(bool cullEverything, bool cullSolids)
    : cullEverything_(cullEverything), cullSolids_(cullSolids), enabled_(cullEverything) {}

void BackFaceCulling::forModel(bool solid) { set(cullEverything_ || (cullSolids_ && solid)); }

void BackFaceCulling::restore() { set(cullEverything_); }

void BackFaceCulling::set(bool enabled) {
    // Code that changes GL_CULL_FACE directly during the pass would make this skip a needed call.
    if (enabled == enabled_) return;
    if (enabled) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    enabled_ = enabled;
}
