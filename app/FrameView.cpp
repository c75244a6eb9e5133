/*
 * Copies a camera's state into a plain FrameView, so the draw keeps one viewpoint even when the
 * camera turns later in the update.
 */
#include "app/FrameView.h"

#include "physics/OrbitCamera.h"
#include "physics/PlayerCamera.h"

FrameView playerView(const PlayerCamera& player) {
    FrameView v;
    v.viewProjection = player.viewProjection();
    v.view = player.viewMatrix;
    v.projection = player.projectionMatrix;
    v.cameraPosition = player.position();
    v.direction = viewDirection(player.yaw(), player.pitch());
    return v;
}

FrameView orbitView(const OrbitCamera& orbit, const FrameView& previous) {
    FrameView v;
    v.viewProjection = orbit.viewProjection();
    v.cameraPosition = orbit.eyePosition();
    // previous may be the very view the caller is about to overwrite, since v is separate.
    v.direction = previous.direction;
    return v;
}
