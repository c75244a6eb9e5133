#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "app/Framework.h"
#include "audio/AudioSetup.h"
#include "physics/CollisionScene.h"
#include "physics/PhysicsWorld.h"
#include "world/SceneObject.h"

namespace {
void releaseTerrainCollider(AppContext& app) {
    if (gScene && app.terrainCollider) gScene->releaseActor(app.terrainCollider);
    app.terrainCollider = nullptr;
}
}  // namespace

int shutDown(AppContext& app) {
    releaseTerrainCollider(app);
    app.session.inventory.clear();
    gInventory = nullptr;
    gGameProgress = nullptr;
    app.session.progress.reset();
    app.gloamer.reset();
    releaseFramework(app.framework);
    // The player's controller goes before the physics objects.
    app.player.reset();
    releasePhysics();
    app.physicsStarted = false;
    releaseAudio(app.audio);
    sceneObjects.clear();
    // The rest (grid, skybox, post-processing, orbit camera, terrain, asset manager, scene
    // program, HUD, settings) while the context exists, then the window and GLFW.
    releaseStartedObjects(app);
    return app.exitStatus;
}

void releaseStartedObjects(AppContext& app) {
    gGameProgress = nullptr;
    app.session.progress.reset();
    gInventory = nullptr;
    app.session.inventory.clear();
    app.player.reset();
    app.orbitCamera.reset();
    app.gloamer.reset();
    sceneObjects.clear();
    releaseTerrainCollider(app);
    app.postProcessor.reset();
    app.skybox.reset();
    app.grid.reset();
    app.terrain.reset();
    app.assets.reset();
    app.sceneShader.reset();
    if (app.hud) app.hud->releaseGpuResources();
    app.hud.reset();
    app.sceneTarget.release();
    app.prefs.gamma.release();
    releaseFramework(app.framework);
    if (app.window) glfwDestroyWindow(app.window);
    app.window = nullptr;
    // Harmless when GLFW never started.
    glfwTerminate();
    app.windowSettings.reset();
    app.cameraSettings.reset();
    app.rendererSettings.reset();
    if (app.audio) app.audio->shutdown();
    gAudioManager = nullptr;
    app.audio.reset();
    if (app.physicsStarted) releasePhysics();
    app.physicsStarted = false;
}
