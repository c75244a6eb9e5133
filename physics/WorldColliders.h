#pragma once
// The static colliders of the game world: the terrain as one column per cell, the four
// boundary walls, and one collider per solid scene object chosen by its kind.
#include <functional>
#include <memory>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "physics/CollisionShape.h"
#include "physics/StaticActor.h"
#include "world/ObjectKind.h"

class CollisionScene;
class SceneObject;
class Terrain;
struct PhysicsMaterial;

// Cells per side of the terrain collider.
constexpr int kTerrainColumns = 200;

// Ground height at world (x, z), base height included.
using HeightFunction = std::function<float(float x, float z)>;

// One box per cell of a 200 x 200 grid over a square of the given side centred on the origin,
// spanning the lowest to the highest corner height (at least 0.1 tall), lifted by -baseHeight.
// The actor is not yet in a scene.
std::unique_ptr<StaticActor> createColumnCollider(const HeightFunction& heightAt, float side, float baseHeight,
                                                  const PhysicsMaterial* material);

// The terrain collider of the game, with the default material. maxHeight is not used.
// nullptr when physics is not initialised.
std::unique_ptr<StaticActor> createTerrainCollider(const Terrain& terrain, float side, float maxHeight,
                                                   float baseHeight);

// Adds the four walls at x = +-99 and z = +-99 to the scene.
void createBoundaryWalls(CollisionScene& scene, const PhysicsMaterial* material);
// The same on the game's scene (nothing before the PhysicsWorld is created).
void createBoundaryWalls();

// How an object stands, read from its model matrix: its turn about y in radians and the length
// of each of its axes.
struct ObjectPose {
    float yaw = 0.0f;
    glm::vec3 scale{1.0f};
};
ObjectPose objectPose(const glm::mat4& modelMatrix);

// The collision shape of a kind, with its local offset; none for kinds the player walks through.
// Each kind's shape fits its model as scene generation places it; an object standing otherwise
// (turned about y, scaled) gets the shape turned and scaled with it about its centre, so what
// blocks the player is what the model shows.
std::optional<CollisionShape> objectShape(ObjectKind kind, const PhysicsMaterial* material,
                                          const ObjectPose& pose = ObjectPose());

// Adds the collider of a kind at worldCenter; returns it, or nullptr for kinds without one.
StaticActor* createObjectCollider(CollisionScene& scene, const PhysicsMaterial* material, ObjectKind kind,
                                  const glm::vec3& worldCenter, const ObjectPose& pose = ObjectPose());
// The same for a scene object, turned and scaled as it stands, on the game's scene (nothing before
// the PhysicsWorld is created).
StaticActor* createObjectCollider(const SceneObject& object);
