#include "physics/RoundedBox.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace {

// Below this a direction component counts as zero: the ray runs parallel to that slab.
constexpr float kParallel = 1e-9f;

// Ray against a sphere from outside it. The stable root c / (-b + sqrt(disc)) avoids cancellation.
bool raySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
    glm::vec3 w = o - c;
    float b = glm::dot(w, d);
    float cc = glm::dot(w, w) - r * r;
    if (cc <= 0.0f) {
        if (b >= 0.0f) return false;
        t = 0.0f;
        return true;
    }
    if (b >= 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = cc / (-b + std::sqrt(disc));
    return true;
}

// Ray against a capsule whose segment runs along axis k from start for length. Reports the
// point of the segment nearest to the contact and whether an end sphere was hit.
bool rayAxisCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& start, int k, float length,
                    float r, float& t, glm::vec3& closest, bool& endHit) {
    int i = (k + 1) % 3;
    int j = (k + 2) % 3;
    float wi = o[i] - start[i];
    float wj = o[j] - start[j];
    float a = d[i] * d[i] + d[j] * d[j];
    float cc = wi * wi + wj * wj - r * r;
    if (a > kParallel && cc > 0.0f) {
        float b = wi * d[i] + wj * d[j];
        // Outside the infinite cylinder and not closing in: the end spheres lie inside it too.
        if (b >= 0.0f) return false;
        float disc = b * b - a * cc;
        if (disc < 0.0f) return false;
        float tc = cc / (-b + std::sqrt(disc));
        float s = o[k] + tc * d[k] - start[k];
        if (s >= 0.0f && s <= length) {
            t = tc;
            closest = start;
            closest[k] += s;
            endHit = false;
            return true;
        }
    }
    // Parallel to the segment, inside its cylinder, or past its ends: only the end spheres remain.
    glm::vec3 end = start;
    end[k] += length;
    float t0 = 0.0f;
    float t1 = 0.0f;
    bool h0 = raySphere(o, d, start, r, t0);
    bool h1 = raySphere(o, d, end, r, t1);
    if (!h0 && !h1) return false;
    endHit = true;
    if (h0 && (!h1 || t0 <= t1)) {
        t = t0;
        closest = start;
    } else {
        t = t1;
        closest = end;
    }
    return true;
}

bool penetrationLocal(const glm::vec3& h, float r, const glm::vec3& p, float& depth, glm::vec3& direction) {
    glm::vec3 q = glm::clamp(p, -h, h);
    glm::vec3 d = p - q;
    float dist2 = glm::dot(d, d);
    if (dist2 >= r * r) return false;
    if (dist2 > 1e-12f) {
        float dist = std::sqrt(dist2);
        direction = d / dist;
        depth = r - dist;
        return true;
    }
    // The centre is inside the inner box: leave through its nearest face.
    int best = 0;
    float bestGap = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float gap = h[i] - std::fabs(p[i]);
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    direction = glm::vec3(0.0f);
    direction[best] = p[best] >= 0.0f ? 1.0f : -1.0f;
    depth = bestGap + r;
    return true;
}

bool isTurned(const RoundedBox& box) { return box.yawSin != 0.0f || box.yawCos != 1.0f; }

// A world direction in the box's own axes, and back.
glm::vec3 toBox(const RoundedBox& box, const glm::vec3& v) {
    return {box.yawCos * v.x - box.yawSin * v.z, v.y, box.yawSin * v.x + box.yawCos * v.z};
}
glm::vec3 toWorld(const RoundedBox& box, const glm::vec3& v) {
    return {box.yawCos * v.x + box.yawSin * v.z, v.y, -box.yawSin * v.x + box.yawCos * v.z};
}

bool sweepAligned(const RoundedBox& box, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  SweepHit& hit);

}  // namespace

glm::vec3 worldHalfExtents(const RoundedBox& box) {
    const glm::vec3& h = box.halfExtents;
    const float c = std::fabs(box.yawCos), s = std::fabs(box.yawSin);
    return glm::vec3(c * h.x + s * h.z, h.y, s * h.x + c * h.z) + glm::vec3(box.radius);
}

bool penetrationRoundedBox(const RoundedBox& box, const glm::vec3& point, float& depth, glm::vec3& direction) {
    if (!penetrationLocal(box.halfExtents, box.radius, toBox(box, point - box.center), depth, direction)) return false;
    direction = toWorld(box, direction);
    return true;
}

bool sweepRoundedBox(const RoundedBox& box, const glm::vec3& origin, const glm::vec3& direction,
                     float maxDistance, SweepHit& hit) {
    if (!isTurned(box)) return sweepAligned(box, origin, direction, maxDistance, hit);
    // Sweep in the box's own axes (about its centre), then turn the contact back.
    RoundedBox aligned{glm::vec3(0.0f), box.halfExtents, box.radius};
    if (!sweepAligned(aligned, toBox(box, origin - box.center), toBox(box, direction), maxDistance, hit)) return false;
    hit.normal = toWorld(box, hit.normal);
    hit.innerPoint = box.center + toWorld(box, hit.innerPoint);
    return true;
}

namespace {

bool sweepAligned(const RoundedBox& box, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  SweepHit& hit) {
    const glm::vec3& h = box.halfExtents;
    const float r = box.radius;
    const glm::vec3 p = origin - box.center;
    const glm::vec3& d = direction;

    float depth = 0.0f;
    glm::vec3 out(0.0f);
    if (penetrationLocal(h, r, p, depth, out)) {
        if (glm::dot(d, out) >= 0.0f) return false;
        hit.distance = 0.0f;
        hit.normal = out;
        hit.feature = HitFeature::Face;
        hit.innerPoint = glm::clamp(p, -h, h) + box.center;
        return true;
    }

    // Slabs of the box grown by the radius on every axis. Dividing (not multiplying by an
    // inverse) keeps axis-parallel rays exact.
    const glm::vec3 grown = h + glm::vec3(r);
    float tEnter = -std::numeric_limits<float>::max();
    float tExit = maxDistance;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            if (std::fabs(p[i]) > grown[i]) return false;
            continue;
        }
        float t1 = (-grown[i] - p[i]) / d[i];
        float t2 = (grown[i] - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    if (tExit < 0.0f) return false;

    float t = tEnter > 0.0f ? tEnter : 0.0f;
    glm::vec3 q = p + d * t;
    if (tEnter > 0.0f && axis >= 0) q[axis] = d[axis] < 0.0f ? grown[axis] : -grown[axis];

    // Which faces of the inner box the entry point lies beyond decides face, edge or corner.
    int outside[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(q[i]) > h[i]) outside[count++] = i;
    }

    glm::vec3 closest(0.0f);
    if (count <= 1) {
        // Face: the slab entry is the answer. A start on the surface that does not enter it is no hit.
        if (tEnter < 0.0f || axis < 0) return false;
        hit.distance = t;
        hit.normal = glm::vec3(0.0f);
        hit.normal[axis] = q[axis] > 0.0f ? 1.0f : -1.0f;
        hit.feature = HitFeature::Face;
        hit.innerPoint = glm::clamp(q, -h, h) + box.center;
        return true;
    }

    glm::vec3 corner(0.0f);
    for (int i = 0; i < 3; ++i) corner[i] = q[i] > 0.0f ? h[i] : -h[i];

    float best = std::numeric_limits<float>::max();
    bool endHit = false;
    if (count == 2) {
        // Edge region: the capsule around the edge running along the remaining axis.
        int k = 3 - outside[0] - outside[1];
        glm::vec3 start = corner;
        start[k] = -h[k];
        if (!rayAxisCapsule(p, d, start, k, 2.0f * h[k], r, best, closest, endHit)) return false;
        hit.feature = endHit ? HitFeature::Corner : HitFeature::Edge;
    } else {
        // Corner region: the nearest of the three edge capsules meeting at the corner.
        for (int k = 0; k < 3; ++k) {
            glm::vec3 start = corner;
            start[k] = -h[k];
            float tk = 0.0f;
            glm::vec3 ck(0.0f);
            bool ek = false;
            if (rayAxisCapsule(p, d, start, k, 2.0f * h[k], r, tk, ck, ek) && tk < best) {
                best = tk;
                closest = ck;
                endHit = ek;
            }
        }
        if (best == std::numeric_limits<float>::max()) return false;
        hit.feature = endHit ? HitFeature::Corner : HitFeature::Edge;
    }
    if (best > maxDistance) return false;
    glm::vec3 n = p + d * best - closest;
    float len = glm::length(n);
    hit.distance = best;
    hit.normal = len > 0.0f ? n / len : -d;
    hit.innerPoint = closest + box.center;
    return true;
}

}  // namespace
