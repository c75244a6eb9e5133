#include "physics/CapsuleController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"

namespace {

// Extra room around the swept bounds so float rounding never drops a touching shape.
constexpr float kQueryMargin = 0.05f;
// The down pass still reports ground this far beyond the skin, so a player resting a hair
// above the skin does not lose the ground flag.
constexpr float kGroundTolerance = 0.5f;
constexpr int kSideIterations = 10;
constexpr int kPushOutIterations = 4;

}  // namespace

CapsuleController::CapsuleController(const CapsuleControllerDesc& desc, CollisionScene& scene,
                                     ControllerManager* manager)
    : desc_(desc), scene_(scene), manager_(manager), position_(desc.position) {
    stepBase_ = static_cast<float>(footPosition().y);
}

bool CapsuleController::setPosition(const glm::dvec3& position) {
    position_ = position;
    grounded_ = false;
    stepBase_ = static_cast<float>(footPosition().y);
    return true;
}

glm::dvec3 CapsuleController::footPosition() const {
    return position_ - glm::dvec3(0.0, 0.5 * desc_.height + desc_.radius, 0.0);
}

void CapsuleController::release() {
    if (manager_) manager_->releaseController(this);
}

void CapsuleController::gather(const glm::vec3& center, float horizontal, float above, float below) {
    glm::vec3 lo(center.x - horizontal, center.y - below, center.z - horizontal);
    glm::vec3 hi(center.x + horizontal, center.y + above, center.z + horizontal);
    scene_.queryShapes(lo, hi, nearby_);
    const float hs = 0.5f * desc_.height;
    candidates_.clear();
    for (const RoundedBox* s : nearby_) {
        Candidate c;
        c.swept = *s;
        c.swept.halfExtents.y += hs;
        c.swept.radius += desc_.radius;
        c.shape = s;
        c.ground = scene_.isGroundColumn(s);
        candidates_.push_back(c);
    }
}

void CapsuleController::pushOut(glm::vec3& center) {
    for (int i = 0; i < kPushOutIterations; ++i) {
        float deepest = 0.0f;
        glm::vec3 way(0.0f);
        for (const Candidate& c : candidates_) {
            float depth = 0.0f;
            glm::vec3 dir(0.0f);
            if (!penetrationRoundedBox(c.swept, center, depth, dir)) continue;
            if (c.ground) {
                // Sideways out of one column is into the next: rise above its rounded top instead.
                const RoundedBox& b = c.swept;
                float dx = std::max(std::fabs(center.x - b.center.x) - b.halfExtents.x, 0.0f);
                float dz = std::max(std::fabs(center.z - b.center.z) - b.halfExtents.z, 0.0f);
                float top = b.center.y + b.halfExtents.y + std::sqrt(std::max(b.radius * b.radius - dx * dx - dz * dz, 0.0f));
                depth = top - center.y;
                dir = glm::vec3(0.0f, 1.0f, 0.0f);
            }
            if (depth > deepest) {
                deepest = depth;
                way = dir;
            }
        }
        if (deepest <= 0.0f) return;
        center += way * (deepest + desc_.contactOffset);
    }
}

bool CapsuleController::sweep(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
                              Contact& contact) const {
    SweepHit best;
    best.distance = maxDistance;
    const Candidate* bestCandidate = nullptr;
    for (const Candidate& c : candidates_) {
        SweepHit hit;
        if (sweepRoundedBox(c.swept, from, direction, best.distance, hit) &&
            (!bestCandidate || hit.distance < best.distance)) {
            best = hit;
            bestCandidate = &c;
        }
    }
    if (!bestCandidate) return false;

    const RoundedBox& s = *bestCandidate->shape;
    glm::vec3 inner = best.innerPoint;
    // The grown box is the shape stretched by the capsule's segment: clamp back onto the shape.
    inner.y = std::clamp(inner.y, s.center.y - s.halfExtents.y, s.center.y + s.halfExtents.y);
    contact.distance = best.distance;
    contact.normal = best.normal;
    contact.point = inner + best.normal * s.radius;
    contact.curved = s.radius > 0.0f;
    // Box tops are walkable, their sides are not; on a rim or a rock the contact normal decides.
    contact.walkable = best.normal.y >= desc_.slopeLimit;
    return true;
}

CapsuleController::Pass CapsuleController::run(glm::vec3 center, const glm::vec3& side, float dy, float stepOffset,
                                               float snap, float minDistance, bool preventClimbing) const {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float skin = desc_.contactOffset;
    Pass pass;

    // Up pass: the step offset (nothing while rising) plus any upward displacement.
    float upLength = stepOffset + std::max(dy, 0.0f);
    float lifted = 0.0f;
    if (upLength > 0.0f) {
        Contact c;
        if (sweep(center, up, upLength + skin, c)) {
            lifted = std::clamp(c.distance - skin, 0.0f, upLength);
            pass.flags |= CollisionUp;
        } else {
            lifted = upLength;
        }
        center.y += lifted;
    }
    const float stepLift = dy > 0.0f ? 0.0f : lifted;

    // Side pass: sweep, stop a skin short, slide along what was hit.
    float sideLength = glm::length(side);
    if (sideLength > 0.0f) {
        const glm::vec3 original = side / sideLength;
        glm::vec3 remaining = side;
        glm::vec3 lastNormal(0.0f);
        bool hasLast = false;
        for (int i = 0; i < kSideIterations; ++i) {
            float length = glm::length(remaining);
            if (length < minDistance) break;
            glm::vec3 dir = remaining / length;
            Contact c;
            if (!sweep(center, dir, length + skin, c)) {
                center += remaining;
                break;
            }
            // Stop where the gap to the surface, along its normal, is the skin.
            float approach = -glm::dot(dir, c.normal);
            float backOff = approach > 1e-3f ? skin / approach : length + skin;
            float advance = std::clamp(c.distance - backOff, 0.0f, length);
            center += dir * advance;
            pass.flags |= CollisionSides;

            // Only a walkable curved surface may lift the player while sliding; anything else
            // is treated as a wall, so ledges and box rims are climbed by the step offset alone.
            glm::vec3 n = c.normal;
            if (preventClimbing || !(c.curved && c.walkable)) n.y = 0.0f;
            float nl = glm::length(n);
            if (nl < 1e-6f) break;
            n /= nl;
            glm::vec3 slid = dir * (length - advance);
            slid -= n * glm::dot(slid, n);
            // Wedged between two walls: sliding along one runs into the other.
            if (hasLast && glm::dot(slid, lastNormal) < 0.0f) break;
            if (glm::dot(slid, original) <= 0.0f) break;
            remaining = slid;
            lastNormal = n;
            hasLast = true;
        }
    }

    // Down pass: one sweep by what the up pass lifted plus the downward displacement (plus the
    // step-down reach after a grounded move). One sweep only, so standing still never creeps.
    if (dy <= 0.0f) {
        float fall = stepLift + std::max(-dy, 0.0f);
        float reach = fall + snap;
        Contact c;
        if (sweep(center, -up, reach + skin * (1.0f + kGroundTolerance), c)) {
            // Ground found within the tolerance is settled onto, so landings end exactly a skin above it.
            center.y -= std::clamp(c.distance - skin, 0.0f, reach + skin * kGroundTolerance);
            pass.flags |= CollisionDown;
            pass.landedOnSteep = !c.walkable && c.point.y > stepBase_ + desc_.stepOffset;
            pass.landedOnWalkable = c.walkable;
        } else {
            center.y -= fall;
        }
    }
    pass.position = center;
    return pass;
}

ControllerCollisionFlags CapsuleController::move(const glm::vec3& displacement, float minDistance,
                                                 float /*elapsedTime*/) {
    const float skin = desc_.contactOffset;
    const float hs = 0.5f * desc_.height;
    const float extent = hs + desc_.radius;
    glm::vec3 center(position_);

    float dy = displacement.y;
    glm::vec3 side(displacement.x, 0.0f, displacement.z);
    float sideLength = glm::length(side);
    // A rising move does not gain the step offset (a jump stays a jump).
    float stepOffset = dy > 0.0f ? 0.0f : desc_.stepOffset;
    float snap = (grounded_ && dy <= 0.0f) ? desc_.stepOffset + skin : 0.0f;

    // One neighbourhood query over everything this move can sweep through.
    float horizontal = desc_.radius + sideLength + skin + kQueryMargin;
    float above = extent + stepOffset + std::max(dy, 0.0f) + skin + kQueryMargin + sideLength;
    float below = extent + std::max(-dy, 0.0f) + snap + skin * (1.0f + kGroundTolerance) + kQueryMargin;
    gather(center, horizontal, above, below);

    glm::vec3 start = center;
    pushOut(center);
    if (center != start) gather(center, horizontal, above, below);

    Pass pass = run(center, side, dy, stepOffset, snap, minDistance, false);
    if (pass.landedOnSteep) {
        // Landed on a steep surface above the reach of a step: take the move again without
        // the step and without letting any hit lift the player.
        pass = run(center, side, dy, 0.0f, snap, minDistance, true);
    }
    position_ = glm::dvec3(pass.position);
    grounded_ = (pass.flags & CollisionDown) != 0;
    // Steep ground does not raise the reference: climbing it in small moves is still climbing.
    if (!grounded_ || pass.landedOnWalkable) stepBase_ = static_cast<float>(footPosition().y);
    return pass.flags;
}
