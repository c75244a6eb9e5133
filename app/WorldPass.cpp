#include "app/WorldPass.h"

#include "app/AppContext.h"
#include "app/RuntimeFlags.h"
#include "render/SceneLights.h"
#include "render/SceneUniforms.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

void drawSceneUniformsAndTerrain(AppContext& app) {
    if (app.sceneShader) {
        setSceneUniforms(app.sceneShader, app.loop.viewProjection, app.loop.cameraPosition, app.lights.dirL,
                         app.lights.pointL, flags.drawNormals, flags.drawTexcoords, flags.wireframe,
                         app.lights.pickupL);
        setOutlineObject(app.sceneShader, false);
    }
    if (app.terrain) {
        app.terrain->isWireframe = flags.terrainWireframe;
        app.terrain->draw(app.loop.viewProjection, app.loop.cameraPosition, app.lights.dirL, app.lights.pointL,
                          globalAmbient, flags.fogEnabled, flags.fogStart, flags.fogEnd, flags.fogColor,
                          streetLampLight, app.lights.pickupL);
    }
}

void cullSceneObject(SceneObject& object, const AppContext& app) {
    if (!flags.frustumCulling) {
        object.visible = true;
    } else if (flags.fogEnabled) {
        object.updateVisibilityInRange(app.frustum, app.loop.cameraPosition, flags.fogEnd);
    } else {
        object.updateVisibility(app.frustum);
    }
}
