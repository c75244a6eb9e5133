// The playing state of the main loop: the whole frame, in order.
#include "app/AppContext.h"
#include "core/Console.h"
#include "app/FrameInput.h"
#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/RuntimeFlags.h"
#include "app/WorldPass.h"
#include "audio/AudioManager.h"
#include "game/GameProgress.h"
#include "physics/PhysXPlayerCamera.h"
#include "physics/PhysicsWorld.h"
#include "game/Gloamer.h"
#include "game/TargetPicking.h"
#include "physics/PlayerCamera.h"
#include "game/Interaction.h"
#include "render/SceneLights.h"
#include "render/SceneUniforms.h"
#include "world/SceneObject.h"

void enterDeath(AppContext& app, const glm::vec3& lookAt, const std::optional<glm::vec2>& playerYawPitch) {
    gameState = GameState::Ended;
    flags.controlsLocked = true;
    // Slot: HUD end screen (death picture)
    app.loop.endFade = 0.0f;
    if (gAudioManager) {
        gAudioManager->stopBackgroundMusic();
        gAudioManager->stopDistortedSound();
        logOut("Background music stopped due to death");
    }
    glm::vec2 target = yawPitchTowards(app.loop.cameraPosition, lookAt);
    if (playerYawPitch) app.loop.deathTurn.begin(*playerYawPitch, target);
}

void enterSurvival(AppContext& app) {
    gameState = GameState::Ended;
    // Slot: HUD end screen (survival picture)
    app.loop.endFade = 0.0f;
    if (gAudioManager) {
        gAudioManager->stopBackgroundMusic();
        logOut("Background music stopped due to survival");
    }
}

namespace {
bool outlinePassAvailable(const AppContext& /*app*/) {
    // Slot: post-processing (true once the PostProcessor exists)
    return false;
}
}  // namespace

void playingFrame(AppContext& app, float dt) {
    // Physics: fixed steps, at most maxFrameTime of this frame's time.
    int steps = takePhysicsSteps(app.loop.physicsAccumulator, dt);
    for (int i = 0; i < steps; ++i) {
        // Slot: physics step (simulate physicsStep and fetch the results)
        stepPhysics(physicsStep);
        // Slot: player controller step (stepController(physicsStep) when physicsCamera and gPlayer)
        if (flags.physicsCamera) {
            if (auto* player = dynamic_cast<PhysXPlayerCamera*>(gPlayer)) player->stepController(physicsStep);
        }
    }

    if (flags.physicsCamera) {
        // Held keys through isKeyHeld(app.window, ...): W, S, A, D, Space, Shift.
        // Slot: player movement keys (moveForward/Backward/Left/Right, running and footsteps, jump)
        if (gPlayer && !flags.controlsLocked) {
            // Each call sets the horizontal velocity: with several keys held the last one wins.
            bool moved = false;
            if (isKeyHeld(app.window, GLFW_KEY_W)) { gPlayer->moveForward(dt); moved = true; }
            if (isKeyHeld(app.window, GLFW_KEY_S)) { gPlayer->moveBackward(dt); moved = true; }
            if (isKeyHeld(app.window, GLFW_KEY_A)) { gPlayer->moveLeft(dt); moved = true; }
            if (isKeyHeld(app.window, GLFW_KEY_D)) { gPlayer->moveRight(dt); moved = true; }
            if (auto* player = dynamic_cast<PhysXPlayerCamera*>(gPlayer)) {
                player->running = flags.debugMode && (isKeyHeld(app.window, GLFW_KEY_LEFT_SHIFT) ||
                                                      isKeyHeld(app.window, GLFW_KEY_RIGHT_SHIFT));
                if (gAudioManager && moved && player->onGround) {
                    if (player->running) {
                        if (!gAudioManager->isRunningPlaying()) gAudioManager->playRunning(0.6f);
                    } else if (!gAudioManager->isFootstepsPlaying()) {
                        gAudioManager->playFootsteps(0.6f);
                    }
                }
                if (isKeyHeld(app.window, GLFW_KEY_SPACE)) player->jump();
            }
        }
        // Slot: player camera update (cursor, zoom 0; matrices, app.loop.cameraPosition, view direction)
        if (gPlayer) {
            gPlayer->update(static_cast<std::int32_t>(app.loop.cursorX), static_cast<std::int32_t>(app.loop.cursorY),
                            0.0f);
            app.loop.viewProjection = gPlayer->viewProjection();
            app.loop.cameraPosition = gPlayer->position();
            app.loop.view = gPlayer->viewMatrix;
            app.loop.projection = gPlayer->projectionMatrix;
            app.loop.viewDirection = viewDirection(gPlayer->yaw(), gPlayer->pitch());
        }
    } else {
        // Slot: orbit camera update (cursor, flags.orbitDistance, mouse buttons; stop the footsteps)
        if (app.orbitCamera) {
            app.orbitCamera->update(static_cast<std::int32_t>(app.loop.cursorX),
                                    static_cast<std::int32_t>(app.loop.cursorY), flags.orbitDistance,
                                    flags.leftMouseDown, flags.rightMouseDown);
            app.loop.viewProjection = app.orbitCamera->viewProjection();
            app.loop.cameraPosition = app.orbitCamera->eyePosition();
            // The sky is not drawn with the orbit camera: its matrices are identities.
            app.loop.view = glm::mat4(1.0f);
            app.loop.projection = glm::mat4(1.0f);
        }
        if (gAudioManager) gAudioManager->stopFootsteps();
    }

    // Slot: lights (point light follows the camera with physicsCamera; rebuild the frustum)
    app.lights.pointL.enabled = flags.physicsCamera;
    if (flags.physicsCamera) app.lights.pointL.position = app.loop.cameraPosition;
    app.frustum.extractPlanes(app.loop.viewProjection);

    // The pickup flash fades in the playing state only.
    countDownPickupTimer(pickupLightTimer, dt);

    // Slot: street lamp (nearer of lampPositionA/B plus (0, 4, 0))
    streetLampLight.position = nearerStreetLampPosition(app.loop.cameraPosition, lampPositionA, lampPositionB);
    // Slot: Gloamer update (dt, camera position, frustum, terrain, ended false)
    if (gGloamer && gGloamer->isInitialized())
        gGloamer->update(dt, app.loop.cameraPosition, app.frustum, app.terrain.get(), false);
    if (gGloamer && gGloamer->isInitialized() && isCaught(gGloamer->distanceTo(app.loop.cameraPosition))) {
        std::optional<glm::vec2> playerYawPitch;
        if (gPlayer) playerYawPitch = glm::vec2(gPlayer->yaw(), gPlayer->pitch());
        enterDeath(app, gGloamer->lookAtPoint(), playerYawPitch);
    }
    if (gGameProgress && gGameProgress->allDone()) enterSurvival(app);
    // Slot: jumpscares (dt, camera position, frustum)
    // Slot: pickup light (rebuild pickupL from pickupLightPosition and pickupLightTimer)
    app.lights.pickupL = pickupFlash(pickupLightPosition, pickupLightTimer);

    // The outline pass binds and clears its own target; without a post-processor the frame
    // goes straight to the window, which must then be cleared here.
    bool outlinePass = flags.outlines && flags.physicsCamera && outlinePassAvailable(app);
    if (outlinePass) {
        // Slot: post-processing (begin the outline pass: binds and clears its target)
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (flags.physicsCamera) {
        // Slot: skybox (projection x view without translation, fogEnabled, fogColor, skyboxFog)
    }

    // Slot: scene shader (per-frame uniforms, outline-object flag false)
    // Slot: terrain (terrainWireframe, then draw with the lights and the fog)
    drawSceneUniformsAndTerrain(app);

    // Slot: scene object count (totalObjectCount = number of scene objects)
    totalObjectCount = static_cast<std::int32_t>(sceneObjects.size());
    visibleObjectCount = 0;

    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    if (flags.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    flags.targetIndex = -1;
    if (flags.physicsCamera) {
        if (gPlayer)
            flags.targetIndex =
                pickTarget(app.loop.cameraPosition, app.loop.viewDirection, sceneObjects, flags.pickDistance);
    }

    // Slot: scene objects (cull with or without fog, count visibleObjectCount, outline the
    //   interactable target, draw)
    const bool outlining = flags.physicsCamera && flags.outlines && app.sceneShader;
    for (std::size_t i = 0; i < sceneObjects.size(); ++i) {
        SceneObject& object = sceneObjects[i];
        cullSceneObject(object, app);
        if (object.visible) ++visibleObjectCount;
        const bool isTarget = outlining && static_cast<std::int32_t>(i) == flags.targetIndex;
        if (isTarget && canInteractNow(object.kind)) setOutlineObject(app.sceneShader, true);
        object.draw();
        if (isTarget) setOutlineObject(app.sceneShader, false);
    }
    // Slot: Gloamer body (draw with the frustum)
    if (gGloamer && gGloamer->isInitialized()) gGloamer->draw(app.frustum);

    if (flags.wireframe) glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));

    if (flags.showGrid) {
        // Slot: grid (update with the camera position, draw with the view-projection)
    }

    if (outlinePass) {
        // Slot: post-processing (finish the outline pass onto the window)
    }

    // Slot: HUD (renderHud with dt, camera position, width, height, scene objects)
}
