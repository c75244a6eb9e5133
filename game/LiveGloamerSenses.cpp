/*
 * Forwards each question unchanged to the Gloamer held by reference, so an answer reflects its
 * state at the moment of the call.
 */
#include "game/LiveGloamerSenses.h"

#include "game/Gloamer.h"

bool LiveGloamerSenses::isInitialized() const { return gloamer_.isInitialized(); }
float LiveGloamerSenses::distanceTo(const glm::vec3& point) const { return gloamer_.distanceTo(point); }
bool LiveGloamerSenses::isInView(const Frustum& frustum) { return gloamer_.isInView(frustum); }
float LiveGloamerSenses::distortionAlpha(const glm::vec3& point) const { return gloamer_.distortionAlpha(point); }
