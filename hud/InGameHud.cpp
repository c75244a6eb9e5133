/*
 * Turns a HudView into text lines and draws them over the frame. hudLines builds the lines without
 * touching GL, leaving a panel empty when its source is missing; renderHud sets flat drawing
 * state, draws the panels, then the crosshair, then the distortion overlay on top, and finally
 * sets the state for the world again.
 */
#include "hud/InGameHud.h"

#include "audio/AudioManager.h"
#include "hud/HudLines.h"
#include "hud/HudRenderer.h"
#include "render/gl.h"
#include "world/SceneObject.h"

HudLines hudLines(const HudView& view, std::int32_t displayedFps, const glm::vec3& cameraPosition,
                  const std::vector<SceneObject>& sceneObjects) {
    HudLines lines;
    if (view.debugMode) {
        DebugPanelInfo info;
        info.fps = displayedFps;
        info.renderScale = view.renderScale;
        info.cameraPosition = cameraPosition;
        info.physicsCamera = view.physicsCamera;
        if (view.audio) info.masterVolume = view.audio->getMasterVolume();
        info.visibleObjectCount = view.visibleObjectCount;
        info.totalObjectCount = view.totalObjectCount;
        lines.debug = debugPanelLines(info);
    }
    if (view.inventory) lines.inventory = inventoryLines(*view.inventory);
    if (view.progress) {
        lines.task = taskLines(*view.progress);
        // Keeps the indexing below in range: -1 means no target, and with 5 objects an index of 5
        // fails 5 < 5. The prompt needs progress, inventory and a valid target together.
        const bool targetInList =
            view.targetIndex >= 0 && static_cast<std::size_t>(view.targetIndex) < sceneObjects.size();
        if (targetInList && view.inventory)
            lines.prompt = promptLines(sceneObjects[static_cast<std::size_t>(view.targetIndex)].kind, *view.inventory,
                                       *view.progress, view.promptDevice);
    }
    if (view.message && !view.message->empty()) lines.message = {*view.message};
    return lines;
}

namespace {
void drawPanel(HudRenderer& hud, const TextPanel& panel, const std::vector<std::string>& lines) {
    hud.renderTextLines(lines, panel.x, panel.y, panel.lineSpacing, panel.scale, panel.xScale, panel.backdropAlpha);
}
}  // namespace

void renderHud(HudRenderer& hud, const glm::vec3& cameraPosition, int windowWidth, int windowHeight,
               const std::vector<SceneObject>& sceneObjects, const HudView& view) {
    GLint polygonMode[2] = {GL_FILL, GL_FILL};
    // Saved because the world may be drawn as wireframe, which would reduce the glyph quads to
    // outlines. The query can write two values, hence the array.
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The culling switch is for the world: glyph quads face whichever way their corners run.
    const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const HudLines lines = hudLines(view, view.displayedFps, cameraPosition, sceneObjects);
    drawPanel(hud, debugPanel, lines.debug);
    drawPanel(hud, inventoryPanel, lines.inventory);
    drawPanel(hud, taskPanel, lines.task);
    drawPanel(hud, promptPanel, lines.prompt);
    drawPanel(hud, messagePanel, lines.message);

    if (view.physicsCamera) {
        // Set again because drawing text can turn the depth test back on.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Additive blending lets the cross brighten the scene behind it; ordinary alpha blending
        // is put back afterwards for the overlay.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // Casting before dividing keeps the fraction: 1920 by 1080 gives about 1.78, not 1.
        hud.drawCrosshair(0.01f, static_cast<float>(windowWidth) / static_cast<float>(windowHeight));
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    if (view.distortionAlpha > 0.0f) {
        if (view.distortionDrift) hud.drawDistortionAt(view.distortionAlpha, *view.distortionDrift);
        else hud.drawDistortion(view.distortionAlpha);
    }

    // Blending and depth test end in fixed states whatever they were before; polygon mode and
    // culling return to what was found on entry.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Core profiles keep one mode for both faces; the first value is the front's.
    glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
    if (culling) glEnable(GL_CULL_FACE);
}
