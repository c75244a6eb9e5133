#include "app/WorldPass.h"

#include "app/AppContext.h"
#include "app/RuntimeFlags.h"
#include "app/WorldFrame.h"
#include "effects/SkyGeometry.h"
#include "effects/Skybox.h"
#include "game/Gloamer.h"
#include "render/SceneLights.h"
#include "render/SceneUniforms.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

void drawWorld(const AppContext& app, const WorldFrame& frame) {
    const FrameView& view = frame.view;
    if (flags.physicsCamera) {
        if (app.skybox) {
            const Fog fog = flags.fog();
            app.skybox->draw(skyViewProjection(view.projection, view.view), fog.enabled, fog.color, flags.skyboxFog);
        }
    }

    if (app.sceneShader) {
        setSceneUniforms(app.sceneShader, view.viewProjection, view.cameraPosition, app.lights, flags.fog(),
                         flags.drawNormals, flags.drawTexcoords, flags.wireframe);
        setOutlineObject(app.sceneShader, false);
    }
    if (app.terrain) {
        const Fog fog = flags.fog();
        app.terrain->draw(view.viewProjection, view.cameraPosition, app.lights.dirL, app.lights.pointL, globalAmbient,
                          fog.enabled, fog.start, fog.end, fog.color, app.lights.streetLampL, app.lights.pickupL);
    }

    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    if (frame.wireframeObjects) {
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }
    for (std::size_t i = 0; i < sceneObjects.size(); ++i) {
        const bool outlined = static_cast<std::int32_t>(i) == frame.outlineIndex && app.sceneShader;
        if (outlined) setOutlineObject(app.sceneShader, true);
        sceneObjects[i].draw();
        if (outlined) setOutlineObject(app.sceneShader, false);
    }
    if (gGloamer) gGloamer->draw();
    if (frame.wireframeObjects) glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
}
