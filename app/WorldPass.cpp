#include "app/WorldPass.h"

#include "app/AppContext.h"
#include "app/RuntimeFlags.h"
#include "app/WorldFrame.h"
#include "effects/SkyGeometry.h"
#include "effects/Skybox.h"
#include "game/Gloamer.h"
#include "render/BackFaceCulling.h"
#include "render/Material.h"
#include "render/SceneLights.h"
#include "render/SceneUniforms.h"
#include "world/DetailShares.h"
#include "world/DrawOrder.h"
#include "world/FarModel.h"
#include "world/FogFade.h"
#include "world/ObjectKind.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

#include <limits>

void drawWorld(const AppContext& app, const WorldFrame& frame) {
    const FrameView& view = frame.view;
    // The world is opaque: blending would only make every fragment read the colour behind it.
    // The HUD and screens drawn after it get blending back.
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    glDisable(GL_BLEND);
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
    // Beyond these, objects with a middle or far model are drawn with it, nearer at low quality.
    const Fog fog = flags.fog();
    const DetailShares shares = detailSharesFor(app.renderProfile.quality);
    const float midDistance = midModelDistance(fog, shares);
    const float farDistance = farModelDistance(fog, shares);
    // Solid models hide their own back faces, so those are culled unless the F2 switch culls
    // everything anyway; the far side of every trunk and canopy is then never rasterised. Wireframes
    // keep every edge.
    BackFaceCulling culling(flags.backfaceCulling, !frame.wireframeObjects);
    culling.forModel(objectKindIsSolid(ObjectKind::Gloamer));
    if (gGloamer) gGloamer->draw(view.cameraPosition, gloamerFarDistance(fog, shares));
    // Reused every frame: sorting the visible objects allocates nothing once it has grown.
    static std::vector<std::uint32_t> order;
    buildDrawOrder(app.sceneObjects, app.cullingGrid.visibleIndices(), view.cameraPosition, order,
                   flags.frustumCulling ? &frame.frustum : nullptr);
    // Beyond this, undergrowth the fog has all but taken is not drawn.
    const FogFade fade = fogFadeFor(fog, app.lights.streetLampL, shares.undergrowth);
    // The sky is drawn after the opaque objects, at the far plane: only pixels nothing else covers are
    // shaded. Wholly fogged (as it is in play) it would only write the clear colour again over every
    // one of them, a depth test for each pixel of the frame, so it is left out.
    const bool skyShows = flags.physicsCamera && app.skybox && !skyIsAllFog(fog.enabled, flags.skyboxFog);
    // The frame is cleared to the fog's colour: without a sky, what the fog wholly covers would
    // only paint that colour again. Wireframes keep every edge, and the normal and texture
    // coordinate views show every surface unfogged.
    const bool fogIsBackground =
        fog.enabled && !skyShows && !frame.wireframeObjects && !flags.drawNormals && !flags.drawTexcoords;
    auto drawObject = [&app, &frame, &culling, &view, midDistance, farDistance, &fade, &fog,
                       fogIsBackground](std::uint32_t i) {
        const SceneObject& object = app.sceneObjects[i];
        if (fogHidesObject(fade, object.kind, view.cameraPosition, object.worldCenter, object.boundingRadius)) return;
        const bool outlined = static_cast<std::int32_t>(i) == frame.outlineIndex && app.sceneShader;
        if (fogIsBackground && !outlined &&
            fogCoversSphere(fog, view.cameraPosition, object.worldCenter, object.boundingRadius))
            return;
        if (outlined) setOutlineObject(app.sceneShader, true);
        // Through see-through texels a solid's inside shows.
        culling.forModel(objectKindIsSolid(object.kind) && !object.material->needsBlending());
        object.drawSeenFrom(view.cameraPosition, midDistance, farDistance);
        if (outlined) setOutlineObject(app.sceneShader, false);
    };
    // Opaque objects first, then the ground: where trunks, rocks and bushes stand in front of it,
    // its fragments fail the depth test before they are shaded. See-through objects come last in
    // the order and alone are blended.
    auto next = order.begin();
    for (; next != order.end() && !app.sceneObjects[*next].material->needsBlending(); ++next) drawObject(*next);
    if (frame.wireframeObjects) glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
    if (app.terrain) {
        // The ground faces up and is seen only from above; its wireframe keeps every edge.
        culling.forModel(!app.terrain->isWireframe);
        // Ground the fog wholly covers is left out as the objects are.
        const float reach = fog.enabled && !skyShows && !app.terrain->isWireframe
                                ? fog.end
                                : std::numeric_limits<float>::infinity();
        app.terrain->draw(view.viewProjection, view.cameraPosition, app.lights.dirL, app.lights.pointL, globalAmbient,
                          fog.enabled, fog.start, fog.end, fog.color, app.lights.streetLampL, app.lights.pickupL,
                          reach);
    }
    if (skyShows) {
        app.skybox->draw(skyViewProjection(view.projection, view.view), fog.enabled, fog.color, flags.skyboxFog);
    }
    if (next != order.end()) {
        if (frame.wireframeObjects) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glEnable(GL_BLEND);
        for (; next != order.end(); ++next) drawObject(*next);
        glDisable(GL_BLEND);
        if (frame.wireframeObjects) glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
    }
    culling.restore();
    if (blending) glEnable(GL_BLEND);
}
