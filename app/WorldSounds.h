#pragma once
// The sounds that come from places in the world, placed every HUD frame: the Gloamer's drone from
// where its body stands, and the power plant's hum from the plant once the power is on.
#include "world/SceneObject.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

class AudioManager;
class Gloamer;

// The hum's volume before the master volume.
inline constexpr float plantHumVolume = 0.6f;

// Where the drone comes from: the centre of the Gloamer's body (its position without a body).
glm::vec3 droneSourcePosition(const Gloamer& gloamer);
// The centre of the power plant among objects; none when there is no plant.
std::optional<glm::vec3> powerPlantPosition(const std::vector<SceneObject>& objects);

// Moves the drone to the Gloamer (when there is one) and keeps the hum going while the power is on.
void placeWorldSounds(AudioManager& audio, const Gloamer* gloamer, bool powerOn,
                      const std::vector<SceneObject>& objects);
