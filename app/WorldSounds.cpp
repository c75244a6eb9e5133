/*
 * Gives the audio manager the world points of two sounds. The drone is moved on each call with an
 * initialised Gloamer, while the plant is looked up only when the power is on and its hum is
 * silent.
 */
#include "app/WorldSounds.h"

#include "audio/AudioManager.h"
#include "game/Gloamer.h"

#include <algorithm>

glm::vec3 droneSourcePosition(const Gloamer& gloamer) {
    return gloamer.body() ? gloamer.body()->worldCenter : gloamer.position();
}

std::optional<glm::vec3> powerPlantPosition(const std::vector<SceneObject>& objects) {
    const auto plant = std::find_if(objects.begin(), objects.end(),
                                    [](const SceneObject& o) { return o.kind == ObjectKind::PowerPlant; });
    if (plant == objects.end()) return std::nullopt;
    return plant->worldCenter;
}

void placeWorldSounds(AudioManager& audio, const Gloamer* gloamer, bool powerOn,
                      const std::vector<SceneObject>& objects) {
    if (gloamer && gloamer->isInitialized()) audio.setDistortedPosition(droneSourcePosition(*gloamer));
    // Skips the object search while the hum already plays; it loops, so one start is enough.
    if (!powerOn || audio.isPlantHumPlaying()) return;
    if (const auto plant = powerPlantPosition(objects)) audio.playPlantHum(*plant, plantHumVolume);
}
