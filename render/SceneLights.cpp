/*
 * Builds the night scene's light records and moves them on frame by frame. Starting a flash stores
 * only a place and a time; the pickup light itself is rebuilt from those two at the next update.
 * The street lamp only has its position changed here, so its enabled flag stays as others leave
 * it.
 */
#include "render/SceneLights.h"

#include <glm/geometric.hpp>

Light makeMoonLight() {
    Light l;
    l.enabled = true;
    l.color = {0.2f, 0.2f, 0.3f};
    // For this light the position field holds a unit direction, which setSceneUniforms sends as
    // "dirL.direction".
    l.position = glm::normalize(glm::vec3(0.5f, -0.8f, 0.2f));
    return l;
}

Light makeLanternLight() {
    Light l;
    l.enabled = true;
    l.color = {2.0f, 1.9f, 1.7f};
    l.position = {0.0f, 0.0f, 0.0f};
    l.attenuation = {1.0f, 0.09f, 0.032f};
    return l;
}

Light makeStreetLampLight() {
    Light l;
    l.enabled = false;
    l.color = {3.5f, 3.2f, 2.5f};
    l.attenuation = {1.0f, 0.25f, 0.15f};
    return l;
}

SceneLights::SceneLights()
    : dirL(makeMoonLight()),
      pointL(makeLanternLight()),
      pickupL(pickupFlash({}, 0.0f)),
      streetLampL(makeStreetLampLight()) {}

void startPickupFlash(SceneLights& lights, const glm::vec3& position) {
    lights.pickupPosition = position;
    lights.pickupTimer = pickupFlashSeconds;
}

void countDownPickupTimer(float& timer, float dt) {
    if (timer > 0.0f) {
        timer -= dt;
        // The flash colour is multiplied by the timer, so a negative rest would give a negative
        // colour.
        if (timer <= 0.0f) timer = 0.0f;
    }
}

glm::vec3 nearerStreetLampPosition(const glm::vec3& camera, const glm::vec3& lampA, const glm::vec3& lampB) {
    const float da = glm::distance(camera, lampA);
    const float db = glm::distance(camera, lampB);
    const glm::vec3& lamp = db > da ? lampA : lampB;
    // The stored positions are the lamps' feet, and distance is measured to them; the light is
    // lifted 4 units only afterwards.
    return lamp + glm::vec3(0.0f, 4.0f, 0.0f);
}

Light pickupFlash(const glm::vec3& position, float timer) {
    Light l;
    l.position = position;
    l.attenuation = {1.0f, 1.0f, 0.5f};
    l.enabled = timer > 0.0f;
    // Fades linearly: the factor is 1.2 at the full 0.5 seconds, 0.6 at 0.25 and 0 at the end.
    l.color = timer * 2.0f * 1.2f * glm::vec3(1.2f, 0.96f, 0.24f);
    return l;
}

Light endScreenPickupLight(const glm::vec3& position) {
    Light l = pickupFlash(position, 0.0f);
    l.color = {1.2f, 0.96f, 0.24f};
    return l;
}

void updateSceneLights(SceneLights& lights, float dt, bool physicsCamera, const glm::vec3& cameraPosition) {
    countDownPickupTimer(lights.pickupTimer, dt);
    lights.streetLampL.position = nearerStreetLampPosition(cameraPosition, lights.lampPositionA, lights.lampPositionB);
    lights.pointL.enabled = physicsCamera;
    if (physicsCamera) lights.pointL.position = cameraPosition;
    // Rebuilt from scratch each frame after the countdown, so the strength below is applied once
    // and does not compound.
    lights.pickupL = pickupFlash(lights.pickupPosition, lights.pickupTimer);
    lights.pickupL.color *= lights.pickupFlashStrength;
}
