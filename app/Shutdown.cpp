#include "app/Shutdown.h"

#include "app/AppContext.h"
#include "app/Framework.h"
#include "game/Gloamer.h"
#include "world/SceneObject.h"

int shutDown(AppContext& app) {
    // Slot: physics ground (release the terrain collider actor)
    // Slot: HUD (releaseGpuResources, clear its pointer)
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
    // Slot: physics world (controller manager, scene, dispatcher, material, physics, debugger and transport, foundation)
    // Slot: audio manager (stop and release, clear gAudioManager, "Audio system was cleaned up.")
    // Slot: brick walls and scene generation (empty sceneObjects)
    sceneObjects.clear();
    // Slot: post-processing, skybox, grid, inventory, orbit camera, terrain, asset manager,
    //   scene shader, HUD end here, in this order, while the context exists.
    app.terrain.reset();
    app.assets.reset();
    app.sceneShader.reset();
    app.windowSettings.reset();
    app.cameraSettings.reset();
    app.rendererSettings.reset();
    return app.exitStatus;
}
