#include "app/DistortionStep.h"

#include "app/RuntimeFlags.h"
#include "app/WorldSounds.h"
#include "audio/AudioManager.h"
#include "game/GameProgress.h"
#include "game/Gloamer.h"
#include "game/JumpscareDirector.h"
#include "game/JumpscareLinks.h"
#include "hud/HudRenderer.h"

std::function<void()> gameDistortionStep(HudRenderer& hud, const glm::vec3& playerPosition) {
    return [&hud, playerPosition] {
        // The drone is placed before the director may start it, so it never begins from the wrong side.
        if (gAudioManager) {
            const bool powerOn = gGameProgress && gGameProgress->isDone(Objective::PowerActivated);
            placeWorldSounds(*gAudioManager, gGloamer, powerOn, sceneObjects);
        }
        JumpscareLinks links;
        const float alpha =
            gJumpscareDirector.updateDistortion(playerPosition, flags.distortion, links.audio(), links.gloamer());
        if (alpha > 0.0f) hud.drawDistortion(alpha);
    };
}
