/*
 * Tests the static colliders built for the game's world: terrain columns, boundary walls and one
 * shape per solid object, turned and scaled as the object stands. Some tests read the shapes
 * directly and compare them with hand-worked numbers or with the loaded models. Others put a
 * player capsule into a TestWorld, add colliders to its scene, and step it at sixty steps a second
 * to see where it is stopped or let through. GameCollidersUseTheGameScene instead goes through the
 * global scene, which exists only between create and release of a PhysicsWorld.
 */
#include "physics/WorldColliders.h"
#include "physics/PhysicsWorld.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "TestWorld.h"
#include "core/RandomSeed.h"
#include "physics/PhysicsWorld.h"
#include "render/Geometry.h"
#include "world/ObjectKindFiles.h"
#include "world/ScenePlan.h"
#include "world/TextureSampler.h"
#include "support/TestSupport.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

namespace {

// Columns are stored row after row, with the row running along z and the column along x. Row 199,
// column 3 therefore lies at x = -96.5 and z = 99.5.
const CollisionShape& column(const StaticActor& a, int row, int col) { return a.shapes()[row * kTerrainColumns + col]; }

TEST(WorldColliders, TerrainColumnsSpanTheirCornersAndStandOneAboveTheGround) {
    PhysicsMaterial m;
    // Flat ground at 2.0: minimum columns, tops 1.1 above the sampled height.
    auto flat = createColumnCollider([](float, float) { return 2.0f; }, 200.0f, -1.0f, &m);
    // One column per unit square: 200 x 200 = 40000.
    ASSERT_EQ(flat->shapes().size(), 40000u);
    const CollisionShape& c = column(*flat, 0, 0);
    // Flat ground has no height difference between its corners, so the column falls back to the
    // minimum height of 0.1, half of which is 0.05.
    EXPECT_EQ(c.halfExtents(), glm::vec3(0.5f, 0.05f, 0.5f));
    EXPECT_EQ(c.localPosition(), glm::vec3(-99.5f, 2.0f + 0.05f + 1.0f, -99.5f));
    EXPECT_FLOAT_EQ(c.localPosition().y + c.halfExtents().y, 2.0f + 1.1f);
    EXPECT_EQ(column(*flat, 199, 3).localPosition(), glm::vec3(-96.5f, 3.05f, 99.5f));

    // Plane rising 0.5 per unit in x and 0.25 in z: row 10, column 20 has corners x in [-80, -79], z in [-90, -89].
    auto tilted = createColumnCollider([](float x, float z) { return 0.5f * x + 0.25f * z; }, 200.0f, -1.0f, &m);
    const CollisionShape& t = column(*tilted, 10, 20);
    // Both slopes are positive, so the lowest corner is the one with the smallest x and z: -40 -
    // 22.5 = -62.5. The opposite corner gives -39.5 - 22.25 = -61.75. The half height is then
    // 0.375 and the centre -62.5 + 0.375 + 1 = -61.125.
    float lo = 0.5f * -80.0f + 0.25f * -90.0f;
    float hi = 0.5f * -79.0f + 0.25f * -89.0f;
    EXPECT_FLOAT_EQ(t.halfExtents().y, (hi - lo) / 2.0f);
    EXPECT_FLOAT_EQ(t.localPosition().y, lo + (hi - lo) / 2.0f + 1.0f);
    EXPECT_EQ(t.localPosition().x, -79.5f);
    EXPECT_EQ(t.localPosition().z, -89.5f);
}

TEST(WorldColliders, ShapesByKind) {
    struct Case {
        ObjectKind kind;
        bool solid;
        CollisionShape::Type type;
        glm::vec3 halfExtents;
        glm::vec3 offset;
    };
    // Solid kinds list the box expected once the pose is applied. The rock is a capsule, so its
    // empty extents are not compared and it is measured after the loop. The last entry is a value
    // outside the known kinds, which must simply give no shape.
    const Case cases[] = {
        {ObjectKind::Tree, true, CollisionShape::Type::Box, {0.5f, 5.0f, 0.5f}, {0, 0, 0}},
        {ObjectKind::Rock1, true, CollisionShape::Type::Box, {1.5f, 2.5f, 1.5f}, {0, 0, 0}},
        {ObjectKind::House, true, CollisionShape::Type::Box, {6.5f, 2.5f, 3.5f}, {1.5f, 0, 1.0f}},
        {ObjectKind::PowerPlant, true, CollisionShape::Type::Box, {3.0f, 1.5f, 1.2f}, {1.0f, 1.5f, 0}},
        {ObjectKind::StreetLamp, true, CollisionShape::Type::Box, {0.3f, 4.0f, 0.3f}, {0, 0, 0}},
        {ObjectKind::StreetLamp2, true, CollisionShape::Type::Box, {0.3f, 4.0f, 0.3f}, {0, 0, 0}},
        {ObjectKind::BrickWall, true, CollisionShape::Type::Box, {4.0f, 8.0f, 0.5f}, {0, 8.0f, 0}},
        {ObjectKind::Rock2, true, CollisionShape::Type::Capsule, {}, {0, 0, 0}},
        {ObjectKind::Key, false, {}, {}, {}},
        {ObjectKind::Flower, false, {}, {}, {}},
        {ObjectKind::Bush1, false, {}, {}, {}},
        {ObjectKind::Pebbles, false, {}, {}, {}},
        {ObjectKind::Gloamer, false, {}, {}, {}},
        {static_cast<ObjectKind>(42), false, {}, {}, {}},
    };
    CollisionScene scene(glm::vec3(0, -9.81f, 0));
    PhysicsMaterial m;
    // Each as scene generation stands it: the house turned by 175 degrees and scaled by 0.8.
    const glm::mat4 housePlacement = glm::scale(glm::rotate(glm::mat4(1.0f), 3.054326f, glm::vec3(0, 1, 0)), glm::vec3(0.8f));
    auto expectNear = [](const glm::vec3& a, const glm::vec3& b) {
        EXPECT_LT(glm::length(a - b), 1e-5f) << a.x << ", " << a.y << ", " << a.z;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objectKindName(c.kind));
        // Only the house gets a pose. For it the table holds the extents and offset at scale 0.8
        // and 175 degrees, and the shape is expected to come out with a yaw of 0 in exactly that
        // stance.
        const ObjectPose pose = c.kind == ObjectKind::House ? objectPose(housePlacement) : ObjectPose();
        std::optional<CollisionShape> s = objectShape(c.kind, &m, pose);
        ASSERT_EQ(s.has_value(), c.solid);
        std::size_t before = scene.actorCount();
        StaticActor* a = createObjectCollider(scene, &m, c.kind, {10, 2, 3}, pose);
        EXPECT_EQ(a != nullptr, c.solid);
        // For a kind without a shape the scene must stay untouched, not gain an empty actor.
        EXPECT_EQ(scene.actorCount(), before + (c.solid ? 1 : 0));
        // Needed before the lines below, which dereference both the optional and the actor; for
        // these kinds they are empty and null.
        if (!c.solid) continue;
        EXPECT_EQ(s->type(), c.type);
        expectNear(s->localPosition(), c.offset);
        EXPECT_EQ(s->yaw(), 0.0f);
        EXPECT_EQ(s->material(), &m);
        if (c.type == CollisionShape::Type::Box) {
            expectNear(s->halfExtents(), c.halfExtents);
        }
        EXPECT_EQ(a->position(), glm::vec3(10, 2, 3));
    }
    std::optional<CollisionShape> rock = objectShape(ObjectKind::Rock2, &m);
    EXPECT_EQ(rock->radius(), 2.0f);
    EXPECT_EQ(rock->halfHeight(), 2.0f);
    // Lying along x: 4 + 2 + 2 long in x, 4 across in y and z.
    EXPECT_EQ(rock->boundsHalfExtents(), glm::vec3(4.0f, 2.0f, 2.0f));
}

// The model of a kind as the game loads it.
Geometry kindModel(ObjectKind kind) {
    // The wall has no model file to load; it is a quad 8 wide and 16 high, the same width and
    // height as its collider box.
    if (kind == ObjectKind::BrickWall) return makeTwoSidedQuad(8.0f, 16.0f, 2.0f);
    Geometry g;
    for (const ObjectKindFiles& files : objectKindFiles) {
        if (files.kind != kind) continue;
        std::string error;
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form; a failed load is reported and the geometry goes on as it is.
        EXPECT_TRUE(loadObj((sourceDir() / "assets/resources/objects" / files.model).string(), g, error)) << error;
    }
    g.computeBounds();
    return g;
}

// Points round the outline of a placed shape seen from above: the corners of its inner box,
// each widened by the radius in sixteen directions.
std::vector<glm::vec3> footprintOutline(const RoundedBox& b) {
    std::vector<glm::vec3> points;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            for (int i = 0; i < 16; ++i) {
                float a = i * 6.2831853f / 16.0f;
                // Where a half extent is 0, as across the lying rock, two corners fall together
                // and their circles trace the round end.
                glm::vec3 local(sx * b.halfExtents.x + b.radius * std::cos(a), 0.0f,
                                sz * b.halfExtents.z + b.radius * std::sin(a));
                // Turns the local point by the box's yaw about the y axis in the same sense as
                // glm::rotate, where a positive quarter turn takes +x to -z. With the signs
                // swapped, turned boxes would be checked in mirror image.
                points.push_back(b.center + glm::vec3(b.yawCos * local.x + b.yawSin * local.z, 0.0f,
                                                      -b.yawSin * local.x + b.yawCos * local.z));
            }
    return points;
}

TEST(WorldColliders, EveryColliderLiesWithinItsModelHoweverTheObjectStands) {
    // Allowed overhang in metres: the brick wall is a flat picture given a box half a metre thick,
    // and a rock's vertex average sits up to 0.3 off the middle of its model.
    constexpr float kMargin = 0.5f;
    struct Case {
        ObjectKind kind;
        float scale;
    };
    const Case cases[] = {{ObjectKind::Tree, 1.0f},        {ObjectKind::Rock1, 1.0f},      {ObjectKind::Rock2, 1.0f},
                          {ObjectKind::House, 0.8f},       {ObjectKind::PowerPlant, 1.0f}, {ObjectKind::StreetLamp, 1.0f},
                          {ObjectKind::StreetLamp2, 1.0f}, {ObjectKind::BrickWall, 1.0f}};
    // The turns scene generation uses (none, 175 degrees, a quarter, 90 radians) and a few more.
    const float turns[] = {0.0f, 3.054326f, 1.5707964f, 90.0f, 0.6f, 2.2f, 4.4f};
    PhysicsMaterial material;
    for (const Case& c : cases) {
        Geometry model = kindModel(c.kind);
        for (float turn : turns) {
            SCOPED_TRACE(objectKindName(c.kind) + " turned by " + std::to_string(turn));
            glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(12.0f, 3.0f, -20.0f));
            // Scale is applied first, then the turn, then the move, so the position is not itself
            // scaled or turned.
            m = glm::scale(glm::rotate(m, turn, glm::vec3(0, 1, 0)), glm::vec3(c.scale));
            SceneObject object(model.center, model.radius, m, c.kind);
            CollisionScene scene(glm::vec3(0, -9.81f, 0));
            ASSERT_NE(createObjectCollider(scene, &material, c.kind, object.worldCenter, objectPose(m)), nullptr);
            std::vector<const RoundedBox*> found;
            scene.queryShapes(glm::vec3(-100.0f), glm::vec3(100.0f), found);
            ASSERT_EQ(found.size(), 1u);
            const glm::mat4 toModel = glm::inverse(m);
            // The comparison is made in model units, so the margin in metres is divided by the
            // scale: for the house 0.5 / 0.8 = 0.625.
            const float slack = kMargin / c.scale + 1e-3f;
            for (const glm::vec3& p : footprintOutline(*found[0])) {
                // Going back into the model's own space lets its axis-aligned bounds serve for any
                // turn. Only x and z are compared; the height of the collider is not checked here.
                glm::vec3 q(toModel * glm::vec4(p, 1.0f));
                ASSERT_TRUE(q.x >= model.boxMin.x - slack && q.x <= model.boxMax.x + slack &&
                            q.z >= model.boxMin.z - slack && q.z <= model.boxMax.z + slack)
                    << "collider reaches (" << q.x << ", " << q.z << ") in model units, beyond the model's x ["
                    << model.boxMin.x << ", " << model.boxMax.x << "] z [" << model.boxMin.z << ", " << model.boxMax.z
                    << "]";
            }
        }
    }
}

TEST(WorldColliders, ARockTurnedAQuarterLiesAlongZAndBlocksOnlyThere) {
    struct Walk {
        glm::vec3 start;
        glm::vec3 velocity;
        bool blocked;
    };
    // The long rock (8 m long, 4 m thick) turned by 90 degrees, centred at the origin 2 m up.
    const Walk walks[] = {
        {{3.0f, 0.8f, -8.0f}, {0, 0, 5}, false},  // along its side, 3 m from its axis: open ground
        {{-8.0f, 0.8f, 1.0f}, {5, 0, 0}, true},   // across it, 1 m from its middle: into its side
    };
    // Each walk lasts 180 steps, 3 seconds or 15 m at full pace. Unobstructed, the first one ends
    // near z = 7. Beside the turned rock the player needs 2 + 0.4 + 0.1 = 2.5 m from its axis and
    // has 3; a rock left along x would reach out to x = 4 and stop him.
    for (const Walk& w : walks) {
        TestWorld world(w.start);
        world.floor(0.0f);
        glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 0)), 1.5707964f, glm::vec3(0, 1, 0));
        ASSERT_NE(createObjectCollider(world.scene, &world.material, ObjectKind::Rock2, {0, 2, 0}, objectPose(m)),
                  nullptr);
        for (int i = 0; i < 180; ++i) world.step(w.velocity);
        const glm::vec3 p = world.position();
        if (w.blocked) {
            EXPECT_LT(p.x, -1.5f) << "walked into the rock";
            // The walk meets the straight part of the rock, which spans z from -2 to 2, so the
            // contact pushes back along x only and does not slide the player sideways.
            EXPECT_NEAR(p.z, 1.0f, 1e-3f);
        } else {
            EXPECT_GT(p.z, 6.0f) << "stopped by a rock lying along x";
            EXPECT_NEAR(p.x, 3.0f, 1e-3f);
        }
    }
    // The material plays no part in the bounds, so none is given. The quarter turn swaps the half
    // length of 4 from x to z.
    const std::optional<CollisionShape> shape =
        objectShape(ObjectKind::Rock2, nullptr, objectPose(glm::rotate(glm::mat4(1.0f), 1.5707964f, glm::vec3(0, 1, 0))));
    const glm::vec3 bounds = shape->boundsHalfExtents();
    EXPECT_NEAR(bounds.x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.z, 4.0f, 1e-5f);
}

TEST(WorldColliders, GameCollidersUseTheGameScene) {
    PhysicsWorld world;
    ASSERT_TRUE(world.create());
    // A brick-wall segment turned by 90 degrees turns its box with it: 8 wide along z, 1 thick along x.
    glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(30, 1, -40)), glm::radians(90.0f),
                                   glm::vec3(0, 1, 0));
    SceneObject wall(glm::vec3(0.5f, 0, 0), 1.0f, turned, ObjectKind::BrickWall);
    StaticActor* actor = createObjectCollider(wall);
    ASSERT_NE(actor, nullptr);
    std::vector<const RoundedBox*> found;
    gScene->queryShapes(wall.worldCenter, wall.worldCenter + glm::vec3(0, 8, 0), found);
    ASSERT_EQ(found.size(), 1u);
    // The half extents stay in the box's own frame and keep 4 x 8 x 0.5 however it is turned; only
    // worldHalfExtents shows the swap to 0.5 in x and 4 in z.
    EXPECT_LT(glm::length(found[0]->halfExtents - glm::vec3(4.0f, 8.0f, 0.5f)), 1e-5f);
    EXPECT_LT(glm::length(found[0]->center - (wall.worldCenter + glm::vec3(0, 8, 0))), 1e-5f);
    const glm::vec3 bounds = worldHalfExtents(*found[0]);
    EXPECT_NEAR(bounds.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.z, 4.0f, 1e-5f);
    EXPECT_EQ(createObjectCollider(SceneObject(glm::vec3(0), 1.0f, turned, ObjectKind::Key)), nullptr);

    // Without a heightmap the terrain is flat at its base height.
    Terrain terrain("missing.png", 200.0f, 10.0f, -1.0f);
    auto ground = createTerrainCollider(terrain, 200.0f, 10.0f, -1.0f);
    ASSERT_NE(ground, nullptr);
    // The index is just a column in the middle of the field. Its top is the base height -1 plus
    // the lift of 1 plus the minimum height of 0.1.
    EXPECT_FLOAT_EQ(ground->shapes()[12345].localPosition().y + ground->shapes()[12345].halfExtents().y, 0.1f);
    EXPECT_EQ(ground->shapes()[0].material(), gDefaultMaterial);
    world.release();
    // Once the world is released there is no global scene or material to build with, and both
    // creators answer with null instead of failing.
    EXPECT_EQ(createTerrainCollider(terrain, 200.0f, 10.0f, -1.0f), nullptr);
    EXPECT_EQ(createObjectCollider(wall), nullptr);
}

// Walks the player's capsule over a column terrain of the given height field.
struct TerrainWalk {
    TestWorld world;
    explicit TerrainWalk(const HeightFunction& h, const glm::vec3& start) : world(start) {
        world.scene.addActor(createColumnCollider(h, 200.0f, -1.0f, &world.material));
        // Two seconds without input let the player drop onto the columns, so the tests begin with
        // someone standing.
        for (int i = 0; i < 120; ++i) world.step({0, 0, 0});
    }
};

TEST(WorldColliders, SlopesOfThirtyDegreesAreWalkedUpAndDownSixtyAreNot) {
    struct Case {
        float degrees;
        float direction;  // +1 uphill, -1 downhill
        bool passes;
    };
    for (Case c : {Case{30, 1, true}, Case{30, -1, true}, Case{60, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, direction " << c.direction);
        float slope = std::tan(glm::radians(c.degrees));
        // The ramp levels off beyond 20 units on either side. Neighbouring columns rise by tan(30)
        // = 0.58 on the gentle slope and by tan(60) = 1.73 on the steep one.
        HeightFunction h = [slope](float x, float) { return slope * std::clamp(x, -20.0f, 20.0f); };
        // Starts the walk 15.5 units behind the middle as seen in the walking direction. 240 steps
        // at 5 per second cover 20 units and end at 4.5, so the whole walk stays on the slope.
        float startX = -15.5f * c.direction;
        TerrainWalk walk(h, {startX, h(startX, 0) + 3.0f, 0.5f});
        ASSERT_TRUE(walk.world.onGround);
        int groundLost = 0;
        for (int i = 0; i < 240; ++i) {
            if (!(walk.world.step({5.0f * c.direction, 0, 0}) & CollisionDown)) ++groundLost;
        }
        // Multiplying by the direction makes progress positive both uphill and downhill.
        float travelled = (walk.world.position().x - startX) * c.direction;
        if (c.passes) {
            // The horizontal distance is the full 20 units, so the climb costs no pace, and the
            // ground flag must hold on each step of the way down too.
            EXPECT_NEAR(travelled, 20.0f, 1e-2f);
            EXPECT_EQ(groundLost, 0);
        } else {
            EXPECT_LT(travelled, 1.0f);
        }
    }
}

TEST(WorldColliders, ColumnSeamsNeitherStallNorShakeThePlayer) {
    // Gently rolling ground: every column differs from its neighbours.
    HeightFunction h = [](float x, float z) { return 0.8f * std::sin(x * 0.3f) + 0.5f * std::cos(z * 0.2f); };
    TerrainWalk walk(h, {0.2f, 4.0f, 0.3f});
    glm::vec3 v = glm::normalize(glm::vec3(1.0f, 0.0f, 0.7f)) * 5.0f;
    glm::vec3 before = walk.world.position();
    for (int i = 0; i < 600; ++i) {
        ASSERT_TRUE(walk.world.step(v) & CollisionDown) << i;
        glm::vec3 p = walk.world.position();
        // A column is as high as its highest corner, so the feet stand somewhat off the sampled
        // height. The band of 1.2 allows for that but catches a player who falls through or is
        // thrown up.
        ASSERT_NEAR(walk.world.feet(), h(p.x, p.z) + 1.0f, 1.2f);
    }
    glm::vec3 d = walk.world.position() - before;
    // Only the horizontal distance counts: 600 steps are 10 seconds, and at 5 per second a walk
    // that never stalls covers 50 units.
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 50.0f, 1e-2f);
}

TEST(WorldColliders, PlacedInsideSteepGroundThePlayerRisesOutAndStands) {
    // Columns here differ by up to 1.6 from their neighbours: a player placed 1.4 above the
    // sampled height starts deep inside them. Leaving a column sideways only enters the next one.
    HeightFunction h = [](float x, float z) { return 2.0f * std::sin(0.5f * x) + 1.5f * std::cos(0.4f * z) - 1.0f; };
    const glm::vec2 spots[] = {{23, -10}, {-90, 7}, {11, -13}, {37, 3}, {-50, 50}, {12.5f, -40.3f}, {60.2f, 80.9f}};
    for (glm::vec2 s : spots) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        TestWorld w({s.x, h(s.x, s.y) + 1.4f, s.y});
        w.scene.addActor(createColumnCollider(h, 200.0f, -1.0f, &w.material));
        for (int i = 0; i < 60; ++i) w.step({0, 0, 0});
        EXPECT_TRUE(w.onGround);
        glm::vec3 p = w.position();
        // Being pushed out must be purely vertical, so x and z stay where the player was placed.
        EXPECT_NEAR(p.x, s.x, 1e-4f);
        EXPECT_NEAR(p.z, s.y, 1e-4f);
        // Out of every column: the capsule (half segment 0.2, radius 0.4) overlaps none of them.
        std::vector<const RoundedBox*> near;
        w.scene.queryShapes(p - glm::vec3(1.0f), p + glm::vec3(1.0f), near);
        for (const RoundedBox* c : near) {
            RoundedBox grown = *c;
            // Turns the capsule into a point: its half segment goes into the height of the
            // obstacle and its radius into the rounding. If the grown shape contains the centre p,
            // the capsule overlaps the original.
            grown.halfExtents.y += 0.2f;
            grown.radius = 0.4f;
            float depth = 0.0f;
            glm::vec3 dir(0.0f);
            EXPECT_FALSE(penetrationRoundedBox(grown, p, depth, dir) && depth > 1e-3f) << depth;
        }
    }
}

TEST(WorldColliders, RandomWalkAmongObjectsNeverEndsAStepInsideAShape) {
    // Rolling ground fenced by the walls, scattered with every solid kind; the player walks,
    // runs at the fastest scroll speed and jumps in random directions.
    HeightFunction h = [](float x, float z) { return 1.5f * std::sin(0.21f * x) * std::cos(0.17f * z) - 1.0f; };
    TestWorld w({0.5f, h(0.5f, 0.5f) + 1.4f, 0.5f});
    w.scene.addActor(createColumnCollider(h, 200.0f, -1.0f, &w.material));
    createBoundaryWalls(w.scene, &w.material);
    // A fixed seed repeats the same layout and walk on each run, so a reported step number can be
    // reached again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const ObjectKind kinds[] = {ObjectKind::Tree, ObjectKind::Rock1, ObjectKind::Rock2, ObjectKind::House,
                                ObjectKind::PowerPlant, ObjectKind::StreetLamp, ObjectKind::BrickWall};
    for (int i = 0; i < 600; ++i) {
        float x = unit(rng) * 180.0f - 90.0f;
        float z = unit(rng) * 180.0f - 90.0f;
        // Keeps objects from being centred next to the player's starting point at (0.5, 0.5).
        if (std::fabs(x) < 3.0f && std::fabs(z) < 3.0f) continue;
        const float y = h(x, z) + unit(rng) * 2.0f;
        // Turned every way, as scene generation turns them.
        ObjectPose pose;
        pose.yaw = unit(rng) * 6.2831853f;
        createObjectCollider(w.scene, &w.material, kinds[i % 7], {x, y, z}, pose);
    }
    glm::vec3 v(0.0f);
    for (int i = 0; i < 20000; ++i) {
        // A new heading every 1.5 seconds. At 75 units per second one step covers 1.25, more than
        // the capsule's width of 0.8, so a controller that only looked at the end point of a step
        // could land inside or beyond an obstacle.
        if (i % 90 == 0) {
            float a = unit(rng) * 6.2831853f;
            float speed = unit(rng) < 0.3f ? 75.0f : 5.0f;
            v = glm::vec3(std::cos(a), 0.0f, std::sin(a)) * speed;
        }
        if (i % 150 == 0 && w.onGround) {
            // Starts a jump by hand: the upward speed and the cleared ground flag belong together,
            // as TestWorld keeps both itself.
            w.verticalSpeed = 3.5f;
            w.onGround = false;
        }
        w.step(v);
        glm::vec3 p = w.position();
        // The wall faces stand at 98.5 and the capsule's radius is 0.4, so its centre may not get
        // past 98.1.
        ASSERT_LT(std::fabs(p.x), 98.5f - 0.4f) << i;
        ASSERT_LT(std::fabs(p.z), 98.5f - 0.4f) << i;
        std::vector<const RoundedBox*> near;
        w.scene.queryShapes(p - glm::vec3(1.0f), p + glm::vec3(1.0f), near);
        for (const RoundedBox* c : near) {
            RoundedBox grown = *c;
            grown.halfExtents.y += 0.2f;
            // Adds to the radius instead of setting it, because this scene also holds rocks that
            // are already rounded by 2.
            grown.radius += 0.4f;
            float depth = 0.0f;
            glm::vec3 dir(0.0f);
            ASSERT_FALSE(penetrationRoundedBox(grown, p, depth, dir) && depth > 1e-3f)
                << "step " << i << " inside by " << depth << " at " << p.x << ", " << p.y << ", " << p.z;
        }
    }
}

TEST(WorldColliders, BoundaryWallsKeepThePlayerInside) {
    struct Case {
        glm::vec3 start;
        glm::vec3 velocity;
    };
    // Walking into one wall, running into a corner at the fastest speed, and back out the other side.
    const Case cases[] = {{{95, 0.7f, 0}, {5, 0, 0}}, {{90, 0.7f, 90}, {53, 0, 53}}, {{-90, 0.7f, -90}, {-53, 0, -53}}};
    for (const Case& c : cases) {
        TestWorld w(c.start);
        // The floor reaches to 120, well past the walls, so a player who got through would walk on
        // and be noticed by the position checks.
        w.box({0, -0.5f, 0}, {120, 0.5f, 120});
        createBoundaryWalls(w.scene, &w.material);
        // The floor and four walls.
        EXPECT_EQ(w.scene.actorCount(), 5u);
        for (int i = 0; i < 180; ++i) w.step(c.velocity);
        glm::vec3 p = w.position();
        EXPECT_LT(std::fabs(p.x), 98.5f - 0.4f);
        EXPECT_LT(std::fabs(p.z), 98.5f - 0.4f);
        // Shows that the player really arrived at the wall: in 3 seconds the slowest case would
        // walk from 95 to 110 if nothing stood in the way.
        EXPECT_GT(std::fabs(p.x), 97.5f);
    }
}

}  // namespace

namespace {

// The game's world for a run seed: terrain columns, walls and every solid object's collider.
void buildSeededWorld(CollisionScene& scene, const PhysicsMaterial* material, std::uint32_t seed) {
    // Built once and shared by later calls, since loading the heightmap is the same for any seed.
    // Being static, it can also be used by the height function below without a capture.
    static const std::unique_ptr<Terrain> terrain = [] {
        std::string path = (sourceDir() / "assets/resources/terrain/heightmap.png").string();
        auto t = std::make_unique<Terrain>(path, 200.0f, 10.0f, -1.0f);
        t->setHeightmap(std::make_shared<TextureSampler>(path, false));
        return t;
    }();
    scene.addActor(createColumnCollider([](float x, float z) { return terrain->getHeightAt(x, z); }, 200.0f, -1.0f,
                                        material));
    createBoundaryWalls(scene, material);
    setRunSeed(seed);
    std::vector<Placement> placements = brickWallPlacements();
    const ScenePlan plan = planScene(randomSeed("scene"), terrain.get());
    // The run seed is global state. It is set only while the scene is planned and then cleared, so
    // that other tests do not inherit it.
    setRunSeed(std::nullopt);
    placements.insert(placements.end(), plan.objects.begin(), plan.objects.end());
    std::map<ObjectKind, Geometry> models;
    for (const Placement& p : placements) {
        // Kinds without a collider are skipped before their model would be loaded; the map then
        // loads each remaining model once, however often it is placed.
        if (!objectShape(p.kind, material)) continue;
        if (!models.count(p.kind)) models[p.kind] = kindModel(p.kind);
        const Geometry& model = models[p.kind];
        // The collider goes to the world centre that SceneObject derives from the model's bounds,
        // not to the raw placement position, so the real model is needed here.
        SceneObject object(model.center, model.radius, p.modelMatrix(), p.kind);
        createObjectCollider(scene, material, p.kind, object.worldCenter, objectPose(object.modelMatrix));
    }
}

// Metres walked in one second from (x, z) in each of eight directions, the first along +x.
std::vector<float> walkedFrom(TestWorld& w, float x, float z) {
    std::vector<float> walked;
    for (int d = 0; d < 8; ++d) {
        w.player->setPosition(glm::dvec3(x, 60.0, z));
        w.verticalSpeed = 0.0f;
        // Clears what the previous direction left behind. If the ground flag stayed set, the fall
        // loop would end at once and the walk would start in the air at height 60.
        w.onGround = false;
        // Lets the player fall onto whatever is below, for at most 4 seconds.
        for (int i = 0; i < 240 && !w.onGround; ++i) w.step(glm::vec3(0.0f));
        const glm::vec3 start = w.position();
        const float a = d * 0.7853982f;
        for (int i = 0; i < 60; ++i) w.step(glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 5.0f);
        // Straight-line distance between start and end, not path length. Unhindered it is 5; a
        // player held in place gives almost 0.
        walked.push_back(glm::length(glm::vec2(w.position().x - start.x, w.position().z - start.z)));
    }
    return walked;
}

TEST(WorldColliders, WhereTheGroundLooksOpenOnSeed4242ThePlayerWalks) {
    // No direction pins the player (sliding along what is really there is fine). With colliders
    // that ignored how their objects stand, a rock lying the wrong way stopped a walk from (-52, -49)
    // towards +z after 0.4 m, and rocks near (-14, 43) walled off (-10, 37) and (-22, 44) one way each.
    TestWorld world({0, 60, 0});
    buildSeededWorld(world.scene, &world.material, 4242);
    // Each place is tried in all eight directions. The limit of 1 m is a fifth of a free walk,
    // which leaves room for sliding along an obstacle but not for being stuck.
    for (glm::vec2 place : {glm::vec2(-52, -49), glm::vec2(-14, 43), glm::vec2(-10, 37), glm::vec2(-22, 44)}) {
        std::vector<float> walked = walkedFrom(world, place.x, place.y);
        for (std::size_t d = 0; d < walked.size(); ++d)
            EXPECT_GT(walked[d], 1.0f) << "pinned at (" << place.x << ", " << place.y << ") towards " << d * 45 << " degrees";
    }
}

TEST(WorldColliders, ReleasingAWorldsObjectsAtOnceLeavesTheGroundAndTheOthers) {
    CollisionScene scene(glm::vec3(0, -9.81f, 0));
    PhysicsMaterial m;
    scene.addActor(createColumnCollider([](float, float) { return 0.0f; }, 20.0f, -1.0f, &m));
    StaticActor* lamp = createObjectCollider(scene, &m, ObjectKind::StreetLamp, {2, 0, 2});
    StaticActor* house = createObjectCollider(scene, &m, ObjectKind::House, {-5, 0, -5});
    StaticActor* wall = createObjectCollider(scene, &m, ObjectKind::BrickWall, {8, 0, 8});
    ASSERT_EQ(scene.actorCount(), 4u);
    auto shapesNear = [&](const glm::vec3& p) {
        std::vector<const RoundedBox*> found;
        // The box from 0.5 to 1.5 above the point also touches the ground columns, whose tops are
        // at 1.1, so these are left out of the count through isGroundColumn.
        scene.queryShapes(p + glm::vec3(-0.5f, 0.5f, -0.5f), p + glm::vec3(0.5f, 1.5f, 0.5f), found);
        std::size_t objects = 0;
        for (const RoundedBox* b : found) objects += scene.isGroundColumn(b) ? 0 : 1;
        return objects;
    };
    ASSERT_EQ(shapesNear({2, 0, 2}), 1u);
    ASSERT_EQ(shapesNear({-5, 0, -5}), 1u);

    // A handle the scene does not hold is ignored.
    StaticActor stranger(glm::vec3(0.0f));
    // The stranger lives on the stack and was never added to the scene, so it must be passed over
    // and not freed. The lamp and house pointers are not used again after this call.
    scene.releaseActors({lamp, house, &stranger});
    // The ground and the brick wall remain.
    EXPECT_EQ(scene.actorCount(), 2u);
    EXPECT_EQ(shapesNear({2, 0, 2}), 0u);
    EXPECT_EQ(shapesNear({-5, 0, -5}), 0u);
    EXPECT_EQ(shapesNear({8, 0, 8}), 1u);
    // The ground is still found by cell.
    std::vector<const RoundedBox*> ground;
    // A tall, narrow box within a single unit cell: it can only find the column there if the
    // ground lookup still works after the object shapes were removed.
    scene.queryShapes({0.2f, -5.0f, 0.2f}, {0.4f, 5.0f, 0.4f}, ground);
    ASSERT_FALSE(ground.empty());
    EXPECT_TRUE(scene.isGroundColumn(ground.front()));
    scene.releaseActors({wall});
    EXPECT_EQ(scene.actorCount(), 1u);
}

}  // namespace
