#include "render/Frustum.h"
#include "render/Geometry.h"
#include "render/Material.h"
#include "world/DrawOrder.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <memory>

namespace {

class SeeThrough : public Material {
public:
    SeeThrough() : Material(nullptr, glm::vec3(1.0f), 1.0f) {}
    bool needsBlending() const override { return true; }
};

SceneObject at(float x, ObjectKind kind, std::shared_ptr<Material> material, float radius = 0.5f) {
    SceneObject object(glm::vec3(0.0f), radius, glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f)), kind);
    object.material = std::move(material);
    return object;
}

TEST(DrawOrder, OpaqueNearBandsFirstGroupedByKindThenSeeThroughFarthestFirst) {
    auto opaque = std::make_shared<Material>(nullptr, glm::vec3(1.0f), 1.0f);
    auto seeThrough = std::make_shared<SeeThrough>();
    std::vector<SceneObject> objects = {
        at(30.0f, ObjectKind::Tree, opaque),          // 0: far band
        at(2.0f, ObjectKind::Rock1, opaque),          // 1: near band, rock
        at(1.0f, ObjectKind::Tree, opaque),           // 2: near band, tree (kind 0 before rock)
        at(3.0f, ObjectKind::Tree, opaque),           // 3: near band, tree farther
        at(5.0f, ObjectKind::Flower, seeThrough),     // 4: see-through, near
        at(9.0f, ObjectKind::Flower, seeThrough),     // 5: see-through, far
        at(0.5f, ObjectKind::Tree, opaque),           // 6: culled
        at(1.5f, ObjectKind::Tree, nullptr),          // 7: nothing to draw with
        at(14.0f, ObjectKind::House, opaque, 12.0f),  // 8: large: its near side is in the first band
    };
    objects[6].visible = false;
    std::vector<std::uint32_t> order = {42};
    buildDrawOrder(objects, glm::vec3(0.0f), order);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 3, 1, 8, 0, 5, 4}));
}

// With the frustum, a visible object whose box lies outside it is not drawn; without one, or for
// an object without a box, visibility alone decides.
TEST(DrawOrder, WithAFrustumObjectsWhoseBoxIsOutsideItAreLeftOut) {
    Frustum frustum;
    frustum.extractPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f));
    auto opaque = std::make_shared<Material>(nullptr, glm::vec3(1.0f), 1.0f);
    Geometry pole;  // 1 x 10 x 1, standing on the origin
    for (int i = 0; i < 8; ++i)
        pole.positions.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 10.0f : 0.0f, i & 4 ? 0.5f : -0.5f);
    auto poleAt = [&](float x) {
        SceneObject object(nullptr, pole, glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, -10.0f)), opaque,
                           ObjectKind::Tree);
        object.updateVisibility(frustum);
        return object;
    };
    // The view reaches x = 5.77 at z = -10: the pole at 8 is visible by its sphere only.
    std::vector<SceneObject> objects = {poleAt(8.0f), poleAt(6.0f), poleAt(0.0f)};
    objects.push_back(at(8.0f, ObjectKind::Rock1, opaque, 5.05f));  // a sphere alone, no box
    for (const SceneObject& object : objects) ASSERT_TRUE(object.visible);

    std::vector<std::uint32_t> order;
    buildDrawOrder(objects, glm::vec3(0.0f), order, &frustum);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3}));
    buildDrawOrder(objects, glm::vec3(0.0f), order);
    EXPECT_EQ(order.size(), 4u);
}

}  // namespace
