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
#include "game/GameSession.h"
#include "game/JumpscareLinks.h"
#include "physics/PhysXPlayerCamera.h"
#include "physics/PhysicsWorld.h"
#include "physics/PlayerCamera.h"
#include "render/SceneLights.h"
#include "world/CullingGrid.h"
#include "world/SceneObject.h"

#include <optional>

void enterEnded(AppContext& app, GameEnd end) {
    app.gameState = GameState::Ended;
    if (app.hud) app.hud->loadEndScreen(end == GameEnd::Died);
}

namespace {

// The movement keys held now, the gamepad's left stick holding one of them too; none while the
// controls are locked or with the orbit camera.
MovementKeys heldMovementKeys(const AppContext& app) {
    GLFWwindow* window = app.window;
    MovementKeys keys;
    if (!flags.physicsCamera || app.session.controlsLocked) return keys;
    const MovementKeys& pad = app.pad.actions.walk;
    keys.forward = isKeyHeld(app.run, window, GLFW_KEY_W) || pad.forward;
    keys.backward = isKeyHeld(app.run, window, GLFW_KEY_S) || pad.backward;
    keys.left = isKeyHeld(app.run, window, GLFW_KEY_A) || pad.left;
    keys.right = isKeyHeld(app.run, window, GLFW_KEY_D) || pad.right;
    return keys;
}

// Fixed simulation steps for this frame's time, the held keys driving the player before each.
void stepSimulation(AppContext& app, float dt, const MovementKeys& keys) {
    const int steps = takePhysicsSteps(app.loop.physicsAccumulator, dt);
    PhysXPlayerCamera* controlled = flags.physicsCamera ? app.player.get() : nullptr;
    if (controlled && !app.session.controlsLocked)
        controlled->running = flags.debugMode && (isKeyHeld(app.run, app.window, GLFW_KEY_LEFT_SHIFT) ||
                                                  isKeyHeld(app.run, app.window, GLFW_KEY_RIGHT_SHIFT));
    runFixedSteps(steps, controlled, keys);
}

// After the steps: the footstep or running sound while walking on the ground, and the jump.
void stepSoundsAndJump(const AppContext& app, const MovementKeys& keys) {
    PhysXPlayerCamera* player = app.player.get();
    if (!player) return;
    if (gAudioManager && keys.any() && player->onGround) {
        if (player->running) {
            if (!gAudioManager->isRunningPlaying()) gAudioManager->playRunning(0.6f);
        } else if (!gAudioManager->isFootstepsPlaying()) {
            gAudioManager->playFootsteps(0.6f);
        }
    }
    if (isKeyHeld(app.run, app.window, GLFW_KEY_SPACE) || app.pad.actions.jump) player->jump();
}

// The view of this frame from the player (physics camera) or from the orbit camera.
void updateCamera(AppContext& app, const MovementKeys& keys) {
    const auto cursorX = static_cast<std::int32_t>(app.loop.cursorX);
    const auto cursorY = static_cast<std::int32_t>(app.loop.cursorY);
    if (flags.physicsCamera) {
        if (!gPlayer) return;
        if (!app.session.controlsLocked) {
            stepSoundsAndJump(app, keys);
            // The gamepad's right stick turns the view before the mouse's move is added.
            const GamepadActions& pad = app.pad.actions;
            if (pad.yawDegrees != 0.0f || pad.pitchDegrees != 0.0f) {
                gPlayer->setYaw(gPlayer->yaw() + pad.yawDegrees);
                gPlayer->setPitch(gPlayer->pitch() + pad.pitchDegrees);
            }
        }
        gPlayer->update(cursorX, cursorY, 0.0f);
        app.frame.view = playerView(*gPlayer);
    } else {
        if (app.orbitCamera) {
            app.orbitCamera->update(cursorX, cursorY, flags.orbitDistance, app.loop.leftMouseDown,
                                    app.loop.rightMouseDown);
            app.frame.view = orbitView(*app.orbitCamera, app.frame.view);
        }
        if (gAudioManager) gAudioManager->stopFootsteps();
    }
}

// The Gloamer's move, then the session's frame: death before survival, the jumpscares (which
// see the new state), the target and the outline choice, the message and the distortion.
void applyGameRules(AppContext& app, float dt) {
    WorldFrame& frame = app.frame;
    if (gGloamer && gGloamer->isInitialized())
        gGloamer->update(dt, frame.view.cameraPosition, frame.frustum, app.terrain.get(), false);
    beginHudFrame(app);

    SessionFrame input;
    input.dt = dt;
    input.cameraPosition = frame.view.cameraPosition;
    input.viewDirection = frame.view.direction;
    input.frustum = frame.frustum;
    if (gPlayer) input.playerYawPitch = glm::vec2(gPlayer->yaw(), gPlayer->pitch());
    if (gGloamer) input.gloamerLookAt = gGloamer->lookAtPoint();
    input.physicsCamera = flags.physicsCamera;
    input.outlines = flags.outlines;
    input.distortion = flags.distortion;
    input.pickDistance = flags.pickDistance;
    input.hudShown = static_cast<bool>(app.hud);
    JumpscareLinks links;
    const SessionEvents events = app.session.step(
        input, {links.audio(), links.gloamer(), &app.sceneObjects, &app.cullingGrid.visibleIndices()});
    if (app.hud) updateOverlayComfort(app, dt, app.session.distortionAlpha);
    for (GameEnd end : events.ends) enterEnded(app, end);
    frame.outlineIndex = events.outlineIndex;
}

// What the draw needs besides the view and the outline: this frame's culling and counts (the
// target was picked against last frame's), the Gloamer's visibility, the debug switches.
void prepareWorld(AppContext& app) {
    WorldFrame& frame = app.frame;
    frame.counts = app.cullingGrid.cull(app.sceneObjects, frame.frustum, frame.view.cameraPosition,
                                        flags.frustumCulling, flags.fog());
    if (gGloamer && gGloamer->isInitialized()) gGloamer->updateVisibility(frame.frustum);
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
    const SceneObject& object = app.sceneObjects[static_cast<std::size_t>(app.frame.outlineIndex)];
    return sphereWindowRect(app.frame.view.viewProjection, object.worldCenter, object.boundingRadius,
                            app.postProcessor->width, app.postProcessor->height, 8);
}

}  // namespace

void updatePlaying(AppContext& app, float dt) {
    app.frame.dt = dt;
    const MovementKeys keys = heldMovementKeys(app);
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
