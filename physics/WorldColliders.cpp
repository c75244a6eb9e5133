#include "physics/WorldColliders.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "physics/CollisionScene.h"
#include "physics/PhysicsWorld.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

std::unique_ptr<StaticActor> createColumnCollider(const HeightFunction& heightAt, float side, float baseHeight,
                                                  const PhysicsMaterial* material) {
    const float cell = side / kTerrainColumns;
    const float half = side / 2.0f;
    const float h = cell / 2.0f;
    auto actor = std::make_unique<StaticActor>(glm::vec3(0.0f));
    actor->reserveShapes(static_cast<std::size_t>(kTerrainColumns) * kTerrainColumns);
    actor->setColumnGrid(-half, -half, cell, kTerrainColumns);

    // Each row shares its corner heights with the next: sample every grid corner once.
    std::vector<float> below(kTerrainColumns + 1);
    std::vector<float> above(kTerrainColumns + 1);
    for (int j = 0; j <= kTerrainColumns; ++j) below[j] = heightAt(j * cell - half, -half);
    for (int i = 0; i < kTerrainColumns; ++i) {
        float z = i * cell + h - half;
        for (int j = 0; j <= kTerrainColumns; ++j) above[j] = heightAt(j * cell - half, z + h);
        for (int j = 0; j < kTerrainColumns; ++j) {
            float x = j * cell + h - half;
            float lo = std::min(std::min(below[j], below[j + 1]), std::min(above[j], above[j + 1]));
            float hi = std::max(std::max(below[j], below[j + 1]), std::max(above[j], above[j + 1]));
            float halfHeight = std::max(hi - lo, 0.1f) / 2.0f;
            // The sampled height already holds the base height; subtracting it again lifts every
            // column by -baseHeight above the drawn ground, which the game has always walked on.
            CollisionShape box = CollisionShape::box(glm::vec3(h, halfHeight, h), material);
            box.setLocalPosition(glm::vec3(x, lo + halfHeight - baseHeight, z));
            actor->attachShape(box);
        }
        std::swap(below, above);
    }
    return actor;
}

std::unique_ptr<StaticActor> createTerrainCollider(const Terrain& terrain, float side, float /*maxHeight*/,
                                                   float baseHeight) {
    if (!gPhysics) return nullptr;
    return createColumnCollider([&](float x, float z) { return terrain.getHeightAt(x, z); }, side, baseHeight,
                                gDefaultMaterial);
}

void createBoundaryWalls(CollisionScene& scene, const PhysicsMaterial* material) {
    struct Wall {
        glm::vec3 position;
        glm::vec3 halfExtents;
    };
    const Wall walls[] = {
        {{99.0f, 7.0f, 0.0f}, {0.5f, 8.0f, 99.0f}},
        {{-99.0f, 7.0f, 0.0f}, {0.5f, 8.0f, 99.0f}},
        {{0.0f, 7.0f, 99.0f}, {99.0f, 8.0f, 0.5f}},
        {{0.0f, 7.0f, -99.0f}, {99.0f, 8.0f, 0.5f}},
    };
    for (const Wall& w : walls) {
        auto actor = std::make_unique<StaticActor>(w.position);
        actor->attachShape(CollisionShape::box(w.halfExtents, material));
        scene.addActor(std::move(actor));
    }
}

void createBoundaryWalls() {
    if (gScene) createBoundaryWalls(*gScene, gDefaultMaterial);
}

ObjectPose objectPose(const glm::mat4& modelMatrix) {
    ObjectPose pose;
    pose.scale = glm::vec3(glm::length(glm::vec3(modelMatrix[0])), glm::length(glm::vec3(modelMatrix[1])),
                           glm::length(glm::vec3(modelMatrix[2])));
    // The model's x axis after a turn a about y points at (cos a, 0, -sin a).
    const glm::vec3 xAxis(modelMatrix[0]);
    if (xAxis.x != 0.0f || xAxis.z != 0.0f) pose.yaw = std::atan2(-xAxis.z, xAxis.x);
    return pose;
}

namespace {

// The house's shape fits it as scene generation stands it: turned by 175 degrees and scaled by 0.8.
// Every other kind's shape fits its model as it is.
constexpr float kHouseYaw = 3.054326f;
constexpr float kHouseScale = 0.8f;

glm::vec3 turnAboutY(const glm::vec3& v, float yaw) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

// The shape of a kind, given as it stands in the kind's own placement (turned by fitYaw and scaled
// by fitScale), moved to an object that stands as pose: turned and scaled with the object, about
// the object's centre.
CollisionShape placeShape(CollisionShape shape, const glm::vec3& offset, const ObjectPose& pose, float fitYaw = 0.0f,
                          float fitScale = 1.0f) {
    const glm::vec3 modelOffset = turnAboutY(offset, -fitYaw) / fitScale;
    shape.setLocalPosition(turnAboutY(modelOffset * pose.scale, pose.yaw));
    float yaw = pose.yaw - fitYaw;
    // A turn lost in float rounding is no turn: keep such shapes on the cheaper aligned path.
    if (std::fabs(std::remainder(yaw, 6.2831853f)) < 1e-5f) yaw = 0.0f;
    shape.setYaw(yaw);
    return shape;
}

}  // namespace

std::optional<CollisionShape> objectShape(ObjectKind kind, const PhysicsMaterial* material, const ObjectPose& pose) {
    const glm::vec3& s = pose.scale;
    auto box = [&](glm::vec3 halfExtents, glm::vec3 offset) {
        return std::optional<CollisionShape>(placeShape(CollisionShape::box(halfExtents * s, material), offset, pose));
    };
    switch (kind) {
    case ObjectKind::Tree:
        return box({0.5f, 5.0f, 0.5f}, {0.0f, 0.0f, 0.0f});
    case ObjectKind::Rock1:
        return box({1.5f, 2.5f, 1.5f}, {0.0f, 0.0f, 0.0f});
    case ObjectKind::Rock2:
        // Its length follows the model's x axis; its girth the thinner of the other two.
        return placeShape(CollisionShape::capsule(2.0f * std::min(s.y, s.z), 2.0f * s.x, material), {}, pose);
    case ObjectKind::House:
        return placeShape(CollisionShape::box(glm::vec3(6.5f, 2.5f, 3.5f) * s / kHouseScale, material),
                          {1.5f, 0.0f, 1.0f}, pose, kHouseYaw, kHouseScale);
    case ObjectKind::PowerPlant:
        return box({3.0f, 1.5f, 1.2f}, {1.0f, 1.5f, 0.0f});
    case ObjectKind::StreetLamp:
    case ObjectKind::StreetLamp2:
        return box({0.3f, 4.0f, 0.3f}, {0.0f, 0.0f, 0.0f});
    case ObjectKind::BrickWall:
        return box({4.0f, 8.0f, 0.5f}, {0.0f, 8.0f, 0.0f});
    default:
        return std::nullopt;
    }
}

StaticActor* createObjectCollider(CollisionScene& scene, const PhysicsMaterial* material, ObjectKind kind,
                                  const glm::vec3& worldCenter, const ObjectPose& pose) {
    std::optional<CollisionShape> shape = objectShape(kind, material, pose);
    if (!shape) return nullptr;
    auto actor = std::make_unique<StaticActor>(worldCenter);
    actor->attachShape(*shape);
    return scene.addActor(std::move(actor));
}

StaticActor* createObjectCollider(const SceneObject& object) {
    if (!gScene) return nullptr;
    return createObjectCollider(*gScene, gDefaultMaterial, object.kind, object.worldCenter,
                                objectPose(object.modelMatrix));
}
