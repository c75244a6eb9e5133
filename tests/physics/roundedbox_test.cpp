/*
 * Checks the two queries on a box with rounded edges, sweepRoundedBox and penetrationRoundedBox,
 * against distances worked out by hand. A moving capsule is treated as a point by growing the
 * obstacle instead, so these tests sweep points only. The sweep reports distance, surface normal
 * and the part that was struck; the penetration query gives the depth and the direction of the
 * shortest way out. Both return false when there is nothing to report, and the outputs are then
 * not looked at.
 */
#include "physics/RoundedBox.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

// For a miss, distance, normal and feature are placeholders that are not compared.
struct SweepCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    bool hits;
    float distance;
    glm::vec3 normal;
    HitFeature feature;
};

// A 2 x 2 x 2 box at the origin rounded by 0.5.
const RoundedBox kBox{glm::vec3(0.0f), glm::vec3(1.0f), 0.5f};

TEST(RoundedBox, SweepFindsExactDistanceNormalAndFeature) {
    // A ray at height 1.3 runs 0.3 above the inner edge at y = 1, so the 0.5 rounding reaches
    // sqrt(0.25 - 0.09) = 0.4 beyond x = 1. Coming from x = 5 it hits at 1.4, after 3.6.
    const float edgeDx = std::sqrt(0.25f - 0.09f);
    const float cornerDx = std::sqrt(0.25f - 0.09f - 0.09f);
    const float s = std::sqrt(0.5f);
    // The diagonal face case starts at (3, 1.2) in x and z, reaches the face x = 1.5 at z = -0.3,
    // still within the flat part, and has covered 1.5 in each axis, hence 1.5 x sqrt(2).
    const SweepCase cases[] = {
        {"face along -x", {5, 0, 0}, {-1, 0, 0}, true, 3.5f, {1, 0, 0}, HitFeature::Face},
        {"face straight down", {0.3f, 4, -0.9f}, {0, -1, 0}, true, 2.5f, {0, 1, 0}, HitFeature::Face},
        {"top edge from the side", {5, 1.3f, 0}, {-1, 0, 0}, true, 4.0f - edgeDx, {edgeDx / 0.5f, 0.6f, 0}, HitFeature::Edge},
        {"top edge from above", {1.3f, 5, 0}, {0, -1, 0}, true, 4.0f - edgeDx, {0.6f, edgeDx / 0.5f, 0}, HitFeature::Edge},
        {"corner", {5, 1.3f, 1.3f}, {-1, 0, 0}, true, 4.0f - cornerDx, {cornerDx / 0.5f, 0.6f, 0.6f}, HitFeature::Corner},
        {"diagonal onto a face", {3, 0, 1.2f}, {-s, 0, -s}, true, std::sqrt(2.0f) * 1.5f, {1, 0, 0}, HitFeature::Face},
        {"diagonal onto an edge", {3, 0, 3}, {-s, 0, -s}, true, 2.0f * std::sqrt(2.0f) - 0.5f, {1, 0, 1}, HitFeature::Edge},
        {"passes over the rounding", {5, 1.6f, 0}, {-1, 0, 0}, false, 0, {}, HitFeature::Face},
        {"points away", {5, 0, 0}, {1, 0, 0}, false, 0, {}, HitFeature::Face},
        {"out of reach", {9, 0, 0}, {-1, 0, 0}, false, 0, {}, HitFeature::Face},
        {"inside, moving out", {0, 1.2f, 0}, {0, 1, 0}, false, 0, {}, HitFeature::Face},
        {"inside, moving in", {0, 1.2f, 0}, {0, -1, 0}, true, 0.0f, {0, 1, 0}, HitFeature::Face},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SweepHit hit;
        // The reach of 6 decides the out of reach case: from x = 9 the face at 1.5 is 7.5 away.
        bool hits = sweepRoundedBox(kBox, c.origin, c.direction, 6.0f, hit);
        ASSERT_EQ(hits, c.hits);
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        EXPECT_NEAR(glm::length(hit.normal - glm::normalize(c.normal)), 0.0f, 1e-4f);
        // A sweep that starts inside reports distance 0, and its feature is left unchecked.
        if (c.distance > 0.0f) {
            EXPECT_EQ(hit.feature, c.feature);
        }
    }
}

TEST(RoundedBox, AxisParallelFaceHitsAreExact) {
    // A player standing on a box top: the down sweep must land on exactly the same height every time.
    RoundedBox column{glm::vec3(12.5f, 3.05f, -7.5f), glm::vec3(0.5f, 0.25f, 0.5f), 0.4f};
    SweepHit hit;
    ASSERT_TRUE(sweepRoundedBox(column, glm::vec3(12.3f, 4.3f, -7.6f), glm::vec3(0, -1, 0), 2.0f, hit));
    EXPECT_NEAR(hit.distance, 4.3 - (3.05 + 0.25 + 0.4), 1e-6);
    EXPECT_EQ(hit.normal, glm::vec3(0, 1, 0));
}

TEST(RoundedBox, FlatBoxIsTwoCrossedSegmentsRounded) {
    // A capsule along x (half height 2, radius 2) met by an upright capsule (half height 0.2,
    // radius 0.4): the grown shape is flat in z and rounded by 2.4.
    RoundedBox rock{glm::vec3(0, 1, 0), glm::vec3(2.0f, 0.2f, 0.0f), 2.4f};
    SweepHit hit;
    ASSERT_TRUE(sweepRoundedBox(rock, glm::vec3(0, 1, 6), glm::vec3(0, 0, -1), 10.0f, hit));
    // Half extent 0 in z leaves only the rounding, so the surface is at z = 2.4 and 6 - 2.4 = 3.6.
    EXPECT_NEAR(hit.distance, 3.6f, 1e-6f);
    ASSERT_TRUE(sweepRoundedBox(rock, glm::vec3(-9, 1, 0), glm::vec3(1, 0, 0), 10.0f, hit));
    EXPECT_NEAR(hit.distance, 9.0f - 4.4f, 1e-6f);
}

TEST(RoundedBox, PenetrationLeavesByTheShortestWay) {
    float depth = 0.0f;
    glm::vec3 dir(0.0f);
    ASSERT_TRUE(penetrationRoundedBox(kBox, glm::vec3(0.2f, 1.3f, 0.0f), depth, dir));
    EXPECT_NEAR(depth, 0.2f, 1e-6f);
    EXPECT_EQ(dir, glm::vec3(0, 1, 0));
    // Deep inside the inner box, nearest to the -z face.
    ASSERT_TRUE(penetrationRoundedBox(kBox, glm::vec3(0.1f, 0.2f, -0.8f), depth, dir));
    // The inner face is 0.2 away and the rounding adds 0.5; leaving through y or x would take 1.3
    // or 1.4.
    EXPECT_NEAR(depth, 0.7f, 1e-6f);
    EXPECT_EQ(dir, glm::vec3(0, 0, -1));
    // Inside the bounding box but outside the shape: the point is 0.57 from the inner edge at (1,
    // 1), more than the 0.5 rounding.
    EXPECT_FALSE(penetrationRoundedBox(kBox, glm::vec3(1.4f, 1.4f, 0.0f), depth, dir));
}

}  // namespace
