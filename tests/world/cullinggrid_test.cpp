#include "world/CullingGrid.h"

#include "render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <random>

namespace {

// Scattered like the game's scene: small plants, trees, a few large buildings, a cluster at one
// spot, and one object far out on its own (the grid's cells then grow).
std::vector<SceneObject> scatteredScene() {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> where(-100.0f, 100.0f);
    std::uniform_real_distribution<float> radius(0.2f, 6.0f);
    std::uniform_real_distribution<float> height(-2.0f, 4.0f);
    std::vector<SceneObject> objects;
    auto add = [&objects](glm::vec3 position, float r) {
        objects.emplace_back(glm::vec3(0.0f), r, glm::translate(glm::mat4(1.0f), position), ObjectKind::Tree);
    };
    for (int i = 0; i < 3000; ++i) add({where(rng), height(rng), where(rng)}, radius(rng));
    for (int i = 0; i < 4; ++i) add({where(rng), 5.0f, where(rng)}, 14.0f);
    for (int i = 0; i < 50; ++i) add({10.0f + 0.01f * static_cast<float>(i), 0.0f, -20.0f}, 0.5f);
    add({900.0f, 0.0f, -700.0f}, 3.0f);
    return objects;
}

struct View {
    const char* name;
    glm::vec3 eye;
    float yawDegrees;
    float pitchDegrees;
    bool frustumCulling;
    bool fogOn;
    float fogEnd;
};

Frustum frustumFor(const View& v) {
    const float yaw = glm::radians(v.yawDegrees);
    const float pitch = glm::radians(v.pitchDegrees);
    const glm::vec3 forward(std::cos(pitch) * std::sin(yaw), std::sin(pitch), -std::cos(pitch) * std::cos(yaw));
    Frustum frustum;
    frustum.extractPlanes(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f) *
                          glm::lookAt(v.eye, v.eye + forward, {0, 1, 0}));
    return frustum;
}

// The grid against the pass over every object, view after view on one grid, so each view also
// starts from the flags the last one left.
void expectSameAsFullPass(std::vector<SceneObject>& objects, CullingGrid& grid, const View& v) {
    SCOPED_TRACE(v.name);
    std::vector<SceneObject> reference = objects;
    const Frustum frustum = frustumFor(v);
    Fog fog;
    fog.enabled = v.fogOn;
    fog.end = v.fogEnd;
    const ObjectCounts expected = cullObjects(reference, frustum, v.eye, v.frustumCulling, fog);
    const ObjectCounts counts = grid.cull(objects, frustum, v.eye, v.frustumCulling, fog);
    EXPECT_EQ(counts.totalObjectCount, expected.totalObjectCount);
    EXPECT_EQ(counts.visibleObjectCount, expected.visibleObjectCount);
    const std::vector<std::uint32_t> visible = visibleObjectIndices(reference);
    EXPECT_EQ(visibleObjectIndices(objects), visible);
    EXPECT_EQ(grid.visibleIndices(), visible);
}

const View kViews[] = {
    {"in the forest, fog", {3.0f, 1.7f, 4.0f}, 30.0f, -5.0f, true, true, 24.0f},
    {"the same, turned round", {3.0f, 1.7f, 4.0f}, 210.0f, 0.0f, true, true, 24.0f},
    {"looking down from high up", {-40.0f, 60.0f, 20.0f}, 90.0f, -80.0f, true, true, 80.0f},
    {"at the cluster's edge", {10.0f, 1.0f, -14.0f}, 180.0f, 10.0f, true, true, 6.0f},
    {"no fog: only the frustum", {0.0f, 2.0f, 0.0f}, 300.0f, 0.0f, true, false, 24.0f},
    {"culling off", {0.0f, 2.0f, 0.0f}, 0.0f, 0.0f, false, true, 24.0f},
    {"fog closer than its reach beyond", {0.0f, 2.0f, 0.0f}, 45.0f, 0.0f, true, true, -8.0f},
    {"outside the world looking in", {150.0f, 3.0f, 150.0f}, 225.0f, 0.0f, true, true, 90.0f},
    {"back in the forest", {3.0f, 1.7f, 4.0f}, 30.0f, -5.0f, true, true, 24.0f},
};

TEST(CullingGrid, SetsTheSameFlagsAsThePassOverEveryObject) {
    std::vector<SceneObject> objects = scatteredScene();
    CullingGrid grid;
    grid.build(objects);
    EXPECT_EQ(grid.visibleIndices().size(), objects.size()) << "new objects start visible";
    for (const View& v : kViews) expectSameAsFullPass(objects, grid, v);
    // A yaw sweep on the spot, as a player turning round.
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 7.5f)
        expectSameAsFullPass(objects, grid, {"sweep", {-20.0f, 1.7f, 35.0f}, yaw, 2.0f, true, true, 24.0f});
}

TEST(CullingGrid, FollowsTheListWhenAnObjectIsTakenAway) {
    std::vector<SceneObject> objects = scatteredScene();
    CullingGrid grid;
    grid.build(objects);
    expectSameAsFullPass(objects, grid, kViews[0]);
    const std::vector<std::uint32_t> before = grid.visibleIndices();
    ASSERT_GE(before.size(), 3u);

    // Taking a visible object away moves the later ones down; built again, the visible indices
    // follow them before the next cull.
    objects.erase(objects.begin() + before[1]);
    grid.build(objects);
    std::vector<std::uint32_t> shifted = {before[0]};
    for (std::size_t k = 2; k < before.size(); ++k) shifted.push_back(before[k] - 1);
    EXPECT_EQ(grid.visibleIndices(), shifted);
    expectSameAsFullPass(objects, grid, kViews[1]);

    // Without the build, the next cull sees the list's new length and builds by itself.
    objects.pop_back();
    expectSameAsFullPass(objects, grid, kViews[0]);
    objects.clear();
    expectSameAsFullPass(objects, grid, kViews[0]);
    EXPECT_TRUE(grid.visibleIndices().empty());
}

}  // namespace
