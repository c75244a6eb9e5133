#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "app/Framework.h"
#include "audio/AudioSetup.h"
#include "game/Gloamer.h"
#include "physics/CollisionScene.h"
#include "physics/PhysicsWorld.h"
#include "physics/PlayerCamera.h"
#include "world/SceneObject.h"

int shutDown(AppContext& app) {
    // Slot: physics ground (release the terrain collider actor)
    if (gScene && app.terrainCollider) gScene->releaseActor(app.terrainCollider);
    app.terrainCollider = nullptr;
    if (app.hud) app.hud->releaseGpuResources();
    gHud = nullptr;
    app.inventory.clear();
    gInventory = nullptr;
    if (app.progress) app.progress->reset();
    app.progress.reset();
    gGameProgress = nullptr;
    // Slot: clear gTerrain
    gTerrain = nullptr;
    destroyGloamer();
    releaseFramework();
    // Slot: cameras (delete gPlayer, which releases its controller)
    delete gPlayer;
    gPlayer = nullptr;
    // Slot: physics world (controller manager, scene, dispatcher, material, physics, debugger and transport, foundation)
    releasePhysics();
    releaseAudio();
    // Slot: brick walls and scene generation (empty sceneObjects)
    sceneObjects.clear();
    // Slot: post-processing, skybox, grid, inventory, orbit camera, terrain, asset manager,
    //   scene shader, HUD end here, in this order, while the context exists.
    app.postProcessor.reset();
    app.skybox.reset();
    app.grid.reset();
    app.orbitCamera.reset();
    app.terrain.reset();
    app.assets.reset();
    app.sceneShader.reset();
    app.hud.reset();
    app.windowSettings.reset();
    app.cameraSettings.reset();
    app.rendererSettings.reset();
    return app.exitStatus;
}
