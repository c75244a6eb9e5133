#include "app/DistortionStep.h"

#include "app/RuntimeFlags.h"
#include "game/JumpscareDirector.h"
#include "game/JumpscareLinks.h"
#include "hud/HudRenderer.h"

std::function<void()> gameDistortionStep(HudRenderer& hud, const glm::vec3& playerPosition) {
    return [&hud, playerPosition] {
        JumpscareLinks links;
        const float alpha =
            gJumpscareDirector.updateDistortion(playerPosition, flags.distortion, links.audio(), links.gloamer());
        if (alpha > 0.0f) hud.drawDistortion(alpha);
    };
}
