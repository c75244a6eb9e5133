// The house up close: no two of its faces lie in one plane over each other, which the depth test
// cannot order and which shows as flickering saw-tooth stripes (shutters, window frames, the door).
#include "render/Geometry.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <string>

namespace {

using Triangle2 = std::array<glm::dvec2, 3>;

// True when the two triangles' insides overlap (touching along an edge or at a corner does not count).
bool overlaps(const Triangle2& a, const Triangle2& b) {
    for (const Triangle2* t : {&a, &b}) {
        for (int i = 0; i < 3; ++i) {
            const glm::dvec2 edge = (*t)[(i + 1) % 3] - (*t)[i];
            const glm::dvec2 axis(-edge.y, edge.x);
            double aMin = 1e30, aMax = -1e30, bMin = 1e30, bMax = -1e30;
            for (int k = 0; k < 3; ++k) {
                aMin = std::min(aMin, glm::dot(a[k], axis));
                aMax = std::max(aMax, glm::dot(a[k], axis));
                bMin = std::min(bMin, glm::dot(b[k], axis));
                bMax = std::max(bMax, glm::dot(b[k], axis));
            }
            const double slack = 1e-4 * glm::length(axis);
            if (aMax <= bMin + slack || bMax <= aMin + slack) return false;
        }
    }
    return true;
}

TEST(HouseModel, NoTwoFacesShareAPlaneWhereTheyOverlap) {
    Geometry house;
    std::string error;
    ASSERT_TRUE(loadObj((sourceDir() / "assets/resources/objects/house.obj").string(), house, error)) << error;
    // Faces closer than 2 mm (model units) count as one plane: at a few metres the depth buffer
    // cannot tell them apart.
    const double samePlane = 0.002;
    int found = 0;
    std::string first;
    const std::size_t triangles = house.indices.size() / 3;
    for (std::size_t i = 0; i < triangles; ++i) {
        const glm::dvec3 a0 = house.positions[house.indices[3 * i]], a1 = house.positions[house.indices[3 * i + 1]],
                         a2 = house.positions[house.indices[3 * i + 2]];
        const glm::dvec3 cross = glm::cross(a1 - a0, a2 - a0);
        if (glm::length(cross) < 1e-9) continue;
        const glm::dvec3 n = glm::normalize(cross);
        const glm::dvec3 u = glm::normalize(glm::cross(n, std::abs(n.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0)));
        const glm::dvec3 v = glm::cross(n, u);
        auto flat = [&](const glm::dvec3& p) { return glm::dvec2(glm::dot(p, u), glm::dot(p, v)); };
        const Triangle2 a{flat(a0), flat(a1), flat(a2)};
        const double plane = glm::dot(n, a0);
        for (std::size_t j = i + 1; j < triangles; ++j) {
            const glm::dvec3 b0 = house.positions[house.indices[3 * j]], b1 = house.positions[house.indices[3 * j + 1]],
                             b2 = house.positions[house.indices[3 * j + 2]];
            if (std::abs(glm::dot(n, b0) - plane) > samePlane || std::abs(glm::dot(n, b1) - plane) > samePlane ||
                std::abs(glm::dot(n, b2) - plane) > samePlane)
                continue;
            if (!overlaps(a, {flat(b0), flat(b1), flat(b2)})) continue;
            if (found++ == 0) {
                first = "triangles " + std::to_string(i) + " and " + std::to_string(j) + " at (" + std::to_string(a0.x) +
                        ", " + std::to_string(a0.y) + ", " + std::to_string(a0.z) + ")";
            }
        }
    }
    EXPECT_EQ(found, 0) << "overlapping faces in one plane, the first: " << first;
}

}  // namespace
