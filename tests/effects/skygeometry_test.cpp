#include "effects/SkyGeometry.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

glm::vec3 vertex(int i) {
    const auto& v = skyCubeVertices();
    return {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
}

TEST(SkyGeometry, CubeIsTwelveTrianglesWoundToFaceItsInside) {
    ASSERT_EQ(sizeof(skyCubeVertices()), 432u);
    std::set<std::tuple<int, int, int>> faceCentres;
    for (int t = 0; t < 12; ++t) {
        SCOPED_TRACE(t);
        const glm::vec3 a = vertex(3 * t), b = vertex(3 * t + 1), c = vertex(3 * t + 2);
        for (const glm::vec3& p : {a, b, c}) EXPECT_EQ(glm::abs(p), glm::vec3(1.0f));
        // Counter-clockwise seen from the centre: the face normal points back at the centre, so
        // back-face culling keeps every triangle for a viewer inside.
        const glm::vec3 normal = glm::cross(b - a, c - a);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        EXPECT_LT(glm::dot(normal, centroid), 0.0f);
        // Both triangles of a face share the face's axis.
        const glm::vec3 axis = glm::round(glm::normalize(-normal));
        faceCentres.insert({int(axis.x), int(axis.y), int(axis.z)});
    }
    EXPECT_EQ(faceCentres.size(), 6u);
    // The first face is z = -1, the last y = -1.
    EXPECT_EQ(vertex(0), glm::vec3(-1, 1, -1));
    EXPECT_EQ(vertex(35), glm::vec3(1, -1, 1));
}

TEST(SkyGeometry, ViewProjectionTurnsWithTheViewButIgnoresItsPosition) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 300.0f);
    const glm::mat4 here = glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(1, 2, 0), glm::vec3(0, 1, 0));
    const glm::mat4 moved = glm::lookAt(glm::vec3(50, 9, -30), glm::vec3(51, 9, -30), glm::vec3(0, 1, 0));
    const glm::mat4 turned = glm::lookAt(glm::vec3(0, 2, 0), glm::vec3(0, 2, 1), glm::vec3(0, 1, 0));
    const glm::mat4 sky = skyViewProjection(projection, here);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(sky[c][r], skyViewProjection(projection, moved)[c][r], 1e-5f);
    EXPECT_GT(glm::length(sky[0] - skyViewProjection(projection, turned)[0]), 0.5f);
    // The last column is the projection's: no translation of the view survives.
    EXPECT_EQ(sky[3], projection[3]);
}

// Only a sky the fog hides wholly is left out of the frame: any clear sky shows stars or the moon.
TEST(SkyGeometry, OnlyAWhollyFoggedSkyIsLeftOut) {
    const struct {
        bool fogEnabled;
        float intensity;
        bool leftOut;
    } cases[] = {{true, 1.0f, true}, {true, 0.9f, false}, {true, 0.0f, false}, {false, 1.0f, false}};
    for (const auto& c : cases) EXPECT_EQ(skyIsAllFog(c.fogEnabled, c.intensity), c.leftOut) << c.intensity;
}

}  // namespace
