#include "app/WorldPass.h"

#include "app/AppContext.h"
#include "app/RuntimeFlags.h"
#include "app/WorldFrame.h"
#include "effects/SkyGeometry.h"
#include "effects/Skybox.h"
#include "game/Gloamer.h"
#include "render/Material.h"
#include "render/SceneLights.h"
#include "render/SceneUniforms.h"
#include "world/DrawOrder.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

void drawWorld(const AppContext& app, const WorldFrame& frame) {
    const FrameView& view = frame.view;
    // The world is opaque: blending would only make every fragment read the colour behind it.
    // The HUD and screens drawn after it get blending back.
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    glDisable(GL_BLEND);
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

    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    if (frame.wireframeObjects) {
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    }
    if (gGloamer) gGloamer->draw();
    // Reused every frame: sorting the visible objects allocates nothing once it has grown.
    static std::vector<std::uint32_t> order;
    buildDrawOrder(sceneObjects, view.cameraPosition, order);
    auto drawObject = [&app, &frame](std::uint32_t i) {
        const bool outlined = static_cast<std::int32_t>(i) == frame.outlineIndex && app.sceneShader;
        if (outlined) setOutlineObject(app.sceneShader, true);
        sceneObjects[i].draw();
        if (outlined) setOutlineObject(app.sceneShader, false);
    };
    // Opaque objects first, then the ground: where trunks, rocks and bushes stand in front of it,
    // its fragments fail the depth test before they are shaded. See-through objects come last in
    // the order and alone are blended.
    auto next = order.begin();
    for (; next != order.end() && !sceneObjects[*next].material->needsBlending(); ++next) drawObject(*next);
    if (frame.wireframeObjects) glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
    if (app.terrain) {
        const Fog fog = flags.fog();
        app.terrain->draw(view.viewProjection, view.cameraPosition, app.lights.dirL, app.lights.pointL, globalAmbient,
                          fog.enabled, fog.start, fog.end, fog.color, app.lights.streetLampL, app.lights.pickupL);
    }
    if (next != order.end()) {
        if (frame.wireframeObjects) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glEnable(GL_BLEND);
        for (; next != order.end(); ++next) drawObject(*next);
        glDisable(GL_BLEND);
        if (frame.wireframeObjects) glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
    }
    if (blending) glEnable(GL_BLEND);
}
