/*
 * Adapts a Gloamer to the GloamerSenses interface by holding a reference to it.
 */
#pragma once
// The game's Gloamer seen through the jumpscare director's questions.
#include "game/GloamerSenses.h"

class Gloamer;

class LiveGloamerSenses : public GloamerSenses {
public:
    explicit LiveGloamerSenses(Gloamer& gloamer) : gloamer_(gloamer) {}

    bool isInitialized() const override;
    float distanceTo(const glm::vec3& point) const override;
    bool isInView(const Frustum& frustum) override;
    float distortionAlpha(const glm::vec3& point) const override;

private:
    // Not owned: the Gloamer must outlive this object.
    Gloamer& gloamer_;
};
