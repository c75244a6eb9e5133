/*
 * Takes the run apart by emptying the owners held in AppContext, with GL objects going while the
 * window still exists. Pointers are nulled along the way, so a second call passes over what the
 * first released.
 */
#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "app/Framework.h"
#include "audio/AudioSetup.h"
#include "physics/CollisionScene.h"
#include "physics/PhysicsWorld.h"
#include "world/SceneObject.h"

int shutDown(AppContext& app, ShutdownCause cause) {
    // The collider is released through gScene, so this comes before app.physics.release().
    if (gScene && app.terrainCollider) gScene->releaseActor(app.terrainCollider);
    app.terrainCollider = nullptr;

    if (app.hud) app.hud->releaseGpuResources();
    app.hud.reset();

    app.session.inventory.clear();
    // These globals point into app.session, so they are cleared before progress is destroyed.
    gInventory = nullptr;
    gGameProgress = nullptr;
    app.session.progress.reset();
    app.terrain.reset();

    app.gloamer.reset();
    releaseFramework(app.framework);
    // The player's controller goes before the physics objects.
    app.player.reset();
    app.physics.release();

    if (app.audio) {
        if (cause == ShutdownCause::LoopEnded) {
            releaseAudio(app.audio);
        } else {
            app.audio->shutdown();
            app.audio.reset();
        }
    }
    gAudioManager = nullptr;

    app.sceneObjects.clear();
    app.cullingGrid.build(app.sceneObjects);
    // The rest of the GL objects while the context exists, then the window and GLFW.
    app.postProcessor.reset();
    app.skybox.reset();
    app.grid.reset();
    app.orbitCamera.reset();
    app.assets.reset();
    app.sceneShader.reset();
    app.sceneTarget.release();
    app.prefs.gamma.release();
    // Destroying the window also destroys its GL context, so the GL owners above must already be
    // gone.
    if (app.window) glfwDestroyWindow(app.window);
    app.window = nullptr;
    // Harmless when GLFW never started.
    glfwTerminate();
    app.windowSettings.reset();
    app.cameraSettings.reset();
    app.rendererSettings.reset();
    return app.exitStatus;
}
