#include "render/Material.h"
#include "world/DrawOrder.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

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

}  // namespace
