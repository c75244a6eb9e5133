#include "app/EndedFrame.h"

#include "app/AppContext.h"
#include "app/HudWiring.h"
#include "app/RuntimeFlags.h"
#include "app/WorldPass.h"
#include "game/Gloamer.h"
#include "physics/PlayerCamera.h"
#include "render/Frustum.h"
#include "render/SceneLights.h"
#include "world/CullingGrid.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

namespace {

// The last view of the world: no physics, input, picking, outlines, grid or counters.
void prepareLastView(AppContext& app) {
    WorldFrame& frame = app.frame;
    if (flags.physicsCamera && gPlayer) {
        frame.view = playerView(*gPlayer);
    } else if (!flags.physicsCamera && app.orbitCamera) {
        // The orbit camera as it stands: it is not updated any more.
        frame.view = orbitView(*app.orbitCamera, frame.view);
    }
    app.lights.pointL.enabled = flags.physicsCamera;
    if (flags.physicsCamera) app.lights.pointL.position = frame.view.cameraPosition;
    frame.frustum.extractPlanes(frame.view.viewProjection);
    app.lights.pickupL = endScreenPickupLight(app.lights.pickupPosition);
    app.cullingGrid.cull(app.sceneObjects, frame.frustum, frame.view.cameraPosition, flags.frustumCulling, flags.fog());
    if (gGloamer && gGloamer->isInitialized()) gGloamer->updateVisibility(frame.frustum);
    frame.outlineIndex = -1;
    frame.wireframeObjects = false;
}

// After a death: ease the camera towards the Gloamer, then keep it on the Gloamer. Runs after
// the last view was taken, so the turn shows from the next frame.
void turnToGloamer(AppContext& app, float dt) {
    if (!app.session.controlsLocked || !flags.physicsCamera) return;
    if (!gPlayer || !gGloamer || !gGloamer->isInitialized()) return;
    std::optional<glm::vec2> angles = app.session.deathTurn.update(dt, gPlayer->position(), gGloamer->lookAtPoint());
    if (!angles) return;
    gPlayer->setYaw(angles->x);
    gPlayer->setPitch(angles->y);
    gPlayer->update(static_cast<std::int32_t>(app.loop.cursorX), static_cast<std::int32_t>(app.loop.cursorY), 0.0f);
}

}  // namespace

void updateEnded(AppContext& app, float dt) {
    app.frame.dt = dt;
    app.session.endFade = advanceFade(app.session.endFade, dt, endFadeTime);
    app.frame.showWorld = app.session.endFade < 1.0f;

    if (app.frame.showWorld) {
        // The Gloamer keeps moving while the picture fades in; it is no longer told it is seen.
        if (gGloamer && gGloamer->isInitialized()) {
            glm::vec3 position(0.0f);
            Frustum frustum;
            if (flags.physicsCamera && gPlayer) {
                position = gPlayer->position();
                frustum.extractPlanes(gPlayer->viewProjection());
            }
            gGloamer->update(dt, position, frustum, app.terrain.get(), true);
        }
        prepareLastView(app);
    }
    turnToGloamer(app, dt);
    // The HUD shows over the world while it is drawn.
    if (app.frame.showWorld) finishHudFrame(app);
}

void drawEnded(const AppContext& app) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (app.frame.showWorld) {
        app.sceneTarget.begin();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawWorld(app, app.frame);
        app.sceneTarget.present();
        drawHudPass(app);
    }
    if (app.hud) app.hud->drawEndScreen(app.session.endFade);
}
