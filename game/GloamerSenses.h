#pragma once
// What the jumpscare director needs to know of the Gloamer each frame: how far it is, whether
// the player can see it and how strongly its nearness distorts the screen. LiveGloamerSenses
// asks the real Gloamer; tests script the answers.
#include <glm/vec3.hpp>

class Frustum;

class GloamerSenses {
public:
    virtual ~GloamerSenses() = default;

    // False until the Gloamer has a body in the world; nothing is triggered before.
    virtual bool isInitialized() const = 0;
    // Metres from the Gloamer to point.
    virtual float distanceTo(const glm::vec3& point) const = 0;
    // Whether the Gloamer's body is inside the view frustum.
    virtual bool isInView(const Frustum& frustum) = 0;
    // 0 (too far to distort) up to 0.75 (right beside the player).
    virtual float distortionAlpha(const glm::vec3& point) const = 0;
};
