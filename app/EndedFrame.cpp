// The end state of the main loop: the death or survival picture fading in over a last view of
// the world, and the camera's turn towards the Gloamer after a death.
#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/RuntimeFlags.h"
#include "app/WorldPass.h"
#include "game/Gloamer.h"
#include "physics/PlayerCamera.h"
#include "render/Frustum.h"
#include "render/SceneLights.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

void endedFrame(AppContext& app, float dt) {
    app.loop.endFade = advanceFade(app.loop.endFade, dt, endFadeTime);

    if (app.loop.endFade < 1.0f) {
        // The Gloamer keeps moving while the picture fades in; it is no longer told it is seen.
        if (gGloamer && gGloamer->isInitialized()) {
            glm::vec3 position(0.0f);
            Frustum frustum;
            if (flags.physicsCamera && gPlayer) {
                position = gPlayer->position();
                frustum.extractPlanes(gPlayer->viewProjection());
            }
            gGloamer->update(dt, position, frustum, gTerrain, true);
        }
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (app.loop.endFade < 1.0f) {
        // The last view of the world: no physics, input, picking, outlines, grid or counters.
        // Slot: cameras at the end (player matrices with physicsCamera, else the orbit camera as it stands)
        if (flags.physicsCamera && gPlayer) {
            app.loop.viewProjection = gPlayer->viewProjection();
            app.loop.cameraPosition = gPlayer->position();
            app.loop.view = gPlayer->viewMatrix;
            app.loop.projection = gPlayer->projectionMatrix;
        } else if (!flags.physicsCamera && app.orbitCamera) {
            app.loop.viewProjection = app.orbitCamera->viewProjection();
            app.loop.cameraPosition = app.orbitCamera->eyePosition();
            app.loop.view = glm::mat4(1.0f);
            app.loop.projection = glm::mat4(1.0f);
        }
        // Slot: lights at the end (pointL as while playing, rebuild the frustum, pickupL off)
        app.lights.pointL.enabled = flags.physicsCamera;
        if (flags.physicsCamera) app.lights.pointL.position = app.loop.cameraPosition;
        app.frustum.extractPlanes(app.loop.viewProjection);
        app.lights.pickupL = endScreenPickupLight(pickupLightPosition);
        if (flags.physicsCamera) {
            // Slot: skybox
        }
        // Slot: scene shader
        // Slot: terrain
        drawSceneUniformsAndTerrain(app);
        // Slot: scene objects (culled, not counted)
        for (SceneObject& object : sceneObjects) {
            cullSceneObject(object, app);
            object.draw();
        }
        // Slot: Gloamer body
        if (gGloamer && gGloamer->isInitialized()) gGloamer->draw(app.frustum);
        // Slot: HUD (renderHud)
    }

    // Slot: HUD end screen (opacity app.loop.endFade)

    // Death turn: only with locked controls, the physics camera, a player and an initialised Gloamer.
    if (flags.controlsLocked && flags.physicsCamera) {
        if (gPlayer && gGloamer && gGloamer->isInitialized()) {
            std::optional<glm::vec2> angles =
                app.loop.deathTurn.update(dt, gPlayer->position(), gGloamer->lookAtPoint());
            if (angles) {
                gPlayer->setYaw(angles->x);
                gPlayer->setPitch(angles->y);
                gPlayer->update(static_cast<std::int32_t>(app.loop.cursorX), static_cast<std::int32_t>(app.loop.cursorY),
                                0.0f);
            }
        }
    }
}
