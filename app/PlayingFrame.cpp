#include "app/PlayingFrame.h"

#include "app/AppContext.h"
#include "app/FixedSteps.h"
#include "app/FrameInput.h"
#include "app/GameState.h"
#include "app/HudWiring.h"
#include "app/RuntimeFlags.h"
#include "app/WorldPass.h"
#include "audio/AudioManager.h"
#include "core/Console.h"
#include "effects/OutlineRegion.h"
#include "effects/PostProcessor.h"
#include "game/GameProgress.h"
#include "game/Gloamer.h"
#include "game/Interaction.h"
#include "game/JumpscareDirector.h"
#include "game/JumpscareLinks.h"
#include "game/TargetPicking.h"
#include "physics/PhysXPlayerCamera.h"
#include "physics/PhysicsWorld.h"
#include "physics/PlayerCamera.h"
#include "render/SceneLights.h"
#include "world/ObjectCulling.h"
#include "world/SceneObject.h"

#include <optional>

void enterDeath(AppContext& app, const glm::vec3& lookAt, const std::optional<glm::vec2>& playerYawPitch) {
    gameState = GameState::Ended;
    flags.controlsLocked = true;
    if (app.hud) app.hud->loadEndScreen(true);
    app.loop.endFade = 0.0f;
    if (gAudioManager) {
        gAudioManager->stopBackgroundMusic();
        gAudioManager->stopDistortedSound();
        logOut("Background music stopped due to death");
    }
    glm::vec2 target = yawPitchTowards(app.frame.view.cameraPosition, lookAt);
    if (playerYawPitch) app.loop.deathTurn.begin(*playerYawPitch, target);
}

void enterSurvival(AppContext& app) {
    gameState = GameState::Ended;
    if (app.hud) app.hud->loadEndScreen(false);
    app.loop.endFade = 0.0f;
    if (gAudioManager) {
        gAudioManager->stopBackgroundMusic();
        logOut("Background music stopped due to survival");
    }
}

namespace {

// The movement keys held now; none while the controls are locked or with the orbit camera.
MovementKeys heldMovementKeys(GLFWwindow* window) {
    MovementKeys keys;
    if (!flags.physicsCamera || flags.controlsLocked) return keys;
    keys.forward = isKeyHeld(window, GLFW_KEY_W);
    keys.backward = isKeyHeld(window, GLFW_KEY_S);
    keys.left = isKeyHeld(window, GLFW_KEY_A);
    keys.right = isKeyHeld(window, GLFW_KEY_D);
    return keys;
}

// Fixed simulation steps for this frame's time, the held keys driving the player before each.
void stepSimulation(AppContext& app, float dt, const MovementKeys& keys) {
    const int steps = takePhysicsSteps(app.loop.physicsAccumulator, dt);
    PlayerCamera* player = flags.physicsCamera ? gPlayer : nullptr;
    if (auto* controlled = dynamic_cast<PhysXPlayerCamera*>(player); controlled && !flags.controlsLocked)
        controlled->running = flags.debugMode && (isKeyHeld(app.window, GLFW_KEY_LEFT_SHIFT) ||
                                                  isKeyHeld(app.window, GLFW_KEY_RIGHT_SHIFT));
    runFixedSteps(steps, player, keys);
}

// After the steps: the footstep or running sound while walking on the ground, and the jump.
void stepSoundsAndJump(GLFWwindow* window, PlayerCamera& camera, const MovementKeys& keys) {
    auto* player = dynamic_cast<PhysXPlayerCamera*>(&camera);
    if (!player) return;
    if (gAudioManager && keys.any() && player->onGround) {
        if (player->running) {
            if (!gAudioManager->isRunningPlaying()) gAudioManager->playRunning(0.6f);
        } else if (!gAudioManager->isFootstepsPlaying()) {
            gAudioManager->playFootsteps(0.6f);
        }
    }
    if (isKeyHeld(window, GLFW_KEY_SPACE)) player->jump();
}

// The view of this frame from the player (physics camera) or from the orbit camera.
void updateCamera(AppContext& app, const MovementKeys& keys) {
    const auto cursorX = static_cast<std::int32_t>(app.loop.cursorX);
    const auto cursorY = static_cast<std::int32_t>(app.loop.cursorY);
    if (flags.physicsCamera) {
        if (!gPlayer) return;
        if (!flags.controlsLocked) stepSoundsAndJump(app.window, *gPlayer, keys);
        gPlayer->update(cursorX, cursorY, 0.0f);
        app.frame.view = playerView(*gPlayer);
    } else {
        if (app.orbitCamera) {
            app.orbitCamera->update(cursorX, cursorY, flags.orbitDistance, flags.leftMouseDown, flags.rightMouseDown);
            app.frame.view = orbitView(*app.orbitCamera, app.frame.view);
        }
        if (gAudioManager) gAudioManager->stopFootsteps();
    }
}

// The Gloamer's move, then death before survival, then the jumpscares (which see the new state).
void applyGameRules(AppContext& app, float dt) {
    const glm::vec3& camera = app.frame.view.cameraPosition;
    const bool gloamer = gGloamer && gGloamer->isInitialized();
    if (gloamer) gGloamer->update(dt, camera, app.frame.frustum, app.terrain.get(), false);
    if (gloamer && isCaught(gGloamer->distanceTo(camera))) {
        std::optional<glm::vec2> playerYawPitch;
        if (gPlayer) playerYawPitch = glm::vec2(gPlayer->yaw(), gPlayer->pitch());
        enterDeath(app, gGloamer->lookAtPoint(), playerYawPitch);
    }
    if (gGameProgress && gGameProgress->allDone()) enterSurvival(app);

    // Only a death locks the controls, so a game that ended with it locked ended by a catch.
    JumpscarePhase phase = JumpscarePhase::Playing;
    if (gameState == GameState::Ended) phase = flags.controlsLocked ? JumpscarePhase::Died : JumpscarePhase::Survived;
    JumpscareLinks links;
    gJumpscareDirector.updateJumpscares(dt, camera, app.frame.frustum, phase, links.audio(), links.gloamer());
}

// What the draw needs besides the view: the target (picked against last frame's culling), this
// frame's culling and counts, the outlined object, the Gloamer's visibility.
void prepareWorld(AppContext& app) {
    WorldFrame& frame = app.frame;
    flags.targetIndex = -1;
    if (flags.physicsCamera && gPlayer)
        flags.targetIndex =
            pickTarget(frame.view.cameraPosition, frame.view.direction, sceneObjects, flags.pickDistance);

    frame.counts = cullObjects(sceneObjects, frame.frustum, frame.view.cameraPosition, flags.frustumCulling,
                               flags.fog());
    frame.outlineIndex = -1;
    if (flags.physicsCamera && flags.outlines && flags.targetIndex >= 0 &&
        canInteractNow(sceneObjects[static_cast<std::size_t>(flags.targetIndex)].kind))
        frame.outlineIndex = flags.targetIndex;
    if (gGloamer && gGloamer->isInitialized()) gGloamer->isInView(frame.frustum);
    frame.wireframeObjects = flags.wireframe;
    frame.showWorld = true;
    if (app.terrain) app.terrain->isWireframe = flags.terrainWireframe;
    // Re-uploads the lines only when the camera entered another cell.
    if (flags.showGrid && app.grid) app.grid->followCamera(frame.view.cameraPosition);
}

bool outlinePassAvailable(const AppContext& app) { return app.postProcessor != nullptr; }

// The target pixels the outline can reach: the outlined object's image, widened by more than the
// outline's widest reach (5 pixels).
std::optional<PixelRect> outlineRegion(const AppContext& app) {
    const SceneObject& object = sceneObjects[static_cast<std::size_t>(app.frame.outlineIndex)];
    return sphereWindowRect(app.frame.view.viewProjection, object.worldCenter, object.boundingRadius,
                            app.postProcessor->width, app.postProcessor->height, 8);
}

}  // namespace

void updatePlaying(AppContext& app, float dt) {
    app.frame.dt = dt;
    const MovementKeys keys = heldMovementKeys(app.window);
    stepSimulation(app, dt, keys);
    updateCamera(app, keys);

    // Lantern, street lamp and pickup flash (which fades in the playing state only).
    updateSceneLights(app.lights, dt, flags.physicsCamera, app.frame.view.cameraPosition);
    app.frame.frustum.extractPlanes(app.frame.view.viewProjection);

    applyGameRules(app, dt);
    prepareWorld(app);
}

void drawPlaying(const AppContext& app) {
    // The outline pass binds and clears its own target; without it the frame goes straight to
    // the window, which must then be cleared here.
    // A frame with nothing to outline looks the same without the pass, and the pass (two
    // half-float targets and a full-window composite) is the dearest part of a frame on software GL.
    const bool outlinePass = flags.outlines && flags.physicsCamera && app.frame.outlineIndex >= 0 &&
                             outlinePassAvailable(app);
    if (outlinePass) {
        app.postProcessor->beginScene();
    } else {
        // The scene's own target when it is scaled or multisampled, else the window.
        app.sceneTarget.begin();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    drawWorld(app, app.frame);

    if (flags.showGrid) {
        if (app.grid) app.grid->draw(app.frame.view.viewProjection);
    }
    if (outlinePass) {
        // The pass's target has the scene's (scaled) size; the composite fills the window.
        glViewport(0, 0, app.settings.width, app.settings.height);
        app.postProcessor->compositeToScreen(outlineRegion(app));
    } else {
        // Up to the window's size; the HUD draws over it at full resolution.
        app.sceneTarget.present();
    }
    drawHudPass(app);
}
