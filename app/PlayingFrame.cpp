// The playing state of the main loop: the whole frame, in order.
#include "app/AppContext.h"
#include "app/Console.h"
#include "app/FrameInput.h"
#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/RuntimeFlags.h"
#include "game/GameProgress.h"

void enterDeath(AppContext& app, const glm::vec3& lookAt, const std::optional<glm::vec2>& playerYawPitch) {
    gameState = GameState::Ended;
    flags.controlsLocked = true;
    // Slot: HUD end screen (death picture)
    app.loop.endFade = 0.0f;
    // Slot: audio at death (stop the music and the distorted sound, "Background music stopped due to death")
    glm::vec2 target = yawPitchTowards(app.loop.cameraPosition, lookAt);
    if (playerYawPitch) app.loop.deathTurn.begin(*playerYawPitch, target);
}

void enterSurvival(AppContext& app) {
    gameState = GameState::Ended;
    // Slot: HUD end screen (survival picture)
    app.loop.endFade = 0.0f;
    // Slot: audio at survival (stop the music, "Background music stopped due to survival")
}

void playingFrame(AppContext& app, float dt) {
    // Physics: fixed steps, at most maxFrameTime of this frame's time.
    int steps = takePhysicsSteps(app.loop.physicsAccumulator, dt);
    for (int i = 0; i < steps; ++i) {
        // Slot: physics step (simulate physicsStep and fetch the results)
        // Slot: player controller step (stepController(physicsStep) when physicsCamera and gPlayer)
    }

    if (flags.physicsCamera) {
        // Held keys through isKeyHeld(app.window, ...): W, S, A, D, Space, Shift.
        // Slot: player movement keys (moveForward/Backward/Left/Right, running and footsteps, jump)
        // Slot: player camera update (cursor, zoom 0; matrices, app.loop.cameraPosition, view direction)
    } else {
        // Slot: orbit camera update (cursor, flags.orbitDistance, mouse buttons; stop the footsteps)
    }

    // Slot: lights (point light follows the camera with physicsCamera; rebuild the frustum)

    // The pickup flash fades in the playing state only.
    if (pickupLightTimer > 0.0f) {
        pickupLightTimer -= dt;
        if (pickupLightTimer <= 0.0f) pickupLightTimer = 0.0f;
    }

    // Slot: street lamp (nearer of lampPositionA/B plus (0, 4, 0))
    // Slot: Gloamer update (dt, camera position, frustum, terrain, ended false)
    // Slot: death check (initialised Gloamer closer than deathDistance: enterDeath(app, look-at point, player yaw/pitch))
    if (gGameProgress && gGameProgress->allDone()) enterSurvival(app);
    // Slot: jumpscares (dt, camera position, frustum)
    // Slot: pickup light (rebuild pickupL from pickupLightPosition and pickupLightTimer)

    bool outlinePass = flags.outlines && flags.physicsCamera;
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

    totalObjectCount = 0;
    visibleObjectCount = 0;
    // Slot: scene object count (totalObjectCount = number of scene objects)

    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    if (flags.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    flags.targetIndex = -1;
    if (flags.physicsCamera) {
        // Slot: target pick (flags.targetIndex from the camera along the view direction, flags.pickDistance)
    }

    // Slot: scene objects (cull with or without fog, count visibleObjectCount, outline the
    //   interactable target, draw)
    // Slot: Gloamer body (draw with the frustum)

    if (flags.wireframe) glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));

    if (flags.showGrid) {
        // Slot: grid (update with the camera position, draw with the view-projection)
    }

    if (outlinePass) {
        // Slot: post-processing (finish the outline pass onto the window)
    }

    // Slot: HUD (renderHud with dt, camera position, width, height, scene objects)
}
