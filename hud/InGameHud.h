#pragma once
// The HUD pass over the playing frame: debug panel (F3), inventory, task, interaction prompt,
// transient message, crosshair and the distortion overlay.
#include "hud/HudView.h"

#include <glm/vec3.hpp>

#include <vector>

class HudRenderer;
class SceneObject;

// The text panels, one struct per panel: where renderTextLines puts it.
struct TextPanel {
    float x, y, lineSpacing, scale, xScale, backdropAlpha;
};
inline constexpr TextPanel debugPanel{-0.95f, 0.95f, 1.2f, 0.5f, 0.5f, 0.25f};
inline constexpr TextPanel inventoryPanel{0.7f, -0.8f, 0.8f, 0.8f, 0.5f, 0.0f};
inline constexpr TextPanel taskPanel{-0.95f, -0.8f, 0.8f, 0.8f, 0.5f, 0.0f};
// The prompt and the message share one place and overlap when both show.
inline constexpr TextPanel promptPanel{-0.1f, -0.1f, 1.2f, 0.5f, 0.5f, 0.0f};
inline constexpr TextPanel messagePanel{-0.1f, -0.1f, 1.2f, 0.5f, 0.5f, 0.0f};

// Every text line of one HUD frame, panel by panel (an empty panel draws nothing).
struct HudLines {
    std::vector<std::string> debug;
    std::vector<std::string> inventory;
    std::vector<std::string> task;
    std::vector<std::string> prompt;
    std::vector<std::string> message;
};

// The lines of this frame from the view; `sceneObjects` gives the targeted object's kind.
HudLines hudLines(const HudView& view, std::int32_t displayedFps, const glm::vec3& cameraPosition,
                  const std::vector<SceneObject>& sceneObjects);

// Draws the HUD for one frame as the view gives it (window size in pixels for the crosshair's
// aspect); it changes nothing but the pixels.
void renderHud(HudRenderer& hud, const glm::vec3& cameraPosition, int windowWidth, int windowHeight,
               const std::vector<SceneObject>& sceneObjects, const HudView& view);
