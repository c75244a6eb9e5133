/*
 * Tests the planning of the landscape from the bottom up: the random numbers, the spacing search,
 * the ring of walls and then whole layouts on rolling ground. The random derivations are held
 * against a plain std::mt19937 and the grid search against a linear scan. The layout tests rely on
 * the order of the plan's object list, whose index ranges mark the groups: landmarks, key ring,
 * forest, scattered, small. One terrain serves the whole fixture, and expected heights are read
 * back from it.
 */
#include <cmath>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "WorldFixtures.h"
#include "support/TestSupport.h"
#include "world/ScenePlan.h"
#include "world/SceneRandom.h"
#include "world/SpacingGrid.h"
#include "world/Terrain.h"
#include "world/TextureSampler.h"

namespace {

// Distance on the ground plane; spacing rules ignore height, so hills must not add to it.
float horizontal(const glm::vec3& p, float x, float z) { return std::hypot(p.x - x, p.z - z); }

// Reference and tested generator advance side by side. A derivation that took one output too many
// or too few would put every later comparison out of step.
TEST(SceneRandom, DerivationsTakeTheirShareOfTheTwister) {
    // The reference engine with the same seed: every derivation must consume exactly its outputs.
    std::mt19937 ref(5489u);
    SceneRandom rng(5489u);
    const std::uint32_t a = ref();
    // The top 24 bits divided by 2^24 fit a float exactly, so the result never rounds up to 1.
    EXPECT_EQ(rng.uniform(), static_cast<float>(a >> 8) / 16777216.0f);
    const std::uint32_t b = ref();
    EXPECT_EQ(rng.uniform(-100.0f, 100.0f), -100.0f + 200.0f * (static_cast<float>(b >> 8) / 16777216.0f));
    const std::uint32_t c = ref();
    EXPECT_EQ(rng.angle(), static_cast<float>(c >> 8) / 16777216.0f * 6.2831855f);
    const std::uint64_t d1 = ref(), d2 = ref();
    // Two outputs make one 53-bit fraction: the first gives its upper 21 bits as the low part, the
    // second its 32 bits above them. The divisor is 2^53, so w stays below 1.
    const double w = static_cast<double>((d1 >> 11) + (d2 << 21)) / 9007199254740992.0;
    // Weights 5 : 1 : 1 put the limits at 5/7 and 6/7; w = 0.8, for example, gives 1.
    EXPECT_EQ(rng.weightedTree(), w <= 5.0 / 7.0 ? 0 : (w <= 6.0 / 7.0 ? 1 : 2));
    const std::uint64_t e = ref();
    // Multiplying by 6 and keeping the high word gives 0 to 5. Since 2^32 leaves 4 when divided by
    // 6, low words under 4 are drawn again to keep the six results even. A redraw would take an
    // output that the reference does not, hence the check first.
    ASSERT_GE(static_cast<std::uint32_t>(e * 6), 4u);  // no redraw for this seed
    EXPECT_EQ(rng.uniformSix(), static_cast<int>((e * 6) >> 32));
    // A raw output at the end shows that the last derivation also left both engines level.
    EXPECT_EQ(rng.next(), ref());
}

TEST(SceneRandom, WeightedChoiceAndSixWayIntegerCoverTheirRanges) {
    SceneRandom rng(7u);
    int weighted[3] = {0, 0, 0};
    int six[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 70000; ++i) ++weighted[rng.weightedTree()];
    for (int i = 0; i < 60000; ++i) ++six[rng.uniformSix()];
    // 70000 draws at 5/7, 1/7 and 1/7 give 50000, 10000 and 10000. The seed is fixed, so the
    // counts are the same in every run.
    EXPECT_NEAR(weighted[0], 50000, 800);
    EXPECT_NEAR(weighted[1], 10000, 500);
    EXPECT_NEAR(weighted[2], 10000, 500);
    for (int n : six) EXPECT_NEAR(n, 10000, 500);
}

TEST(SpacingGrid, AgreesWithTheScanOnRandomQueriesIncludingExactLimits) {
    SpacingGrid grid(5.0f, 100.0f);
    LinearPositions scan;
    std::mt19937 rng(3u);
    // Coordinates run to 110, past the 100 the grid is built with, so points and queries out there
    // must agree with the scan too.
    std::uniform_real_distribution<float> coordinate(-110.0f, 110.0f);
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 p(coordinate(rng), 0.0f, coordinate(rng));
        grid.add(p);
        scan.add(p);
    }
    // Exactly at the limit is not closer; the height never counts.
    SpacingGrid lone(5.0f, 100.0f);
    lone.add({50.0f, 0.0f, 50.0f});
    EXPECT_FALSE(lone.anyCloserThan({54.0f, 30.0f, 50.0f}, 4.0f));
    EXPECT_TRUE(lone.anyCloserThan({53.99f, 30.0f, 50.0f}, 4.0f));
    for (int i = 0; i < 20000; ++i) {
        const glm::vec3 q(coordinate(rng), 0.0f, coordinate(rng));
        for (float limit : {0.5f, 1.0f, 3.0f, 4.0f}) {
            ASSERT_EQ(grid.anyCloserThan(q, limit), scan.anyCloserThan(q, limit)) << q.x << ", " << q.z;
        }
    }
}

TEST(BrickWalls, HundredSegmentsRingTheMap) {
    const auto walls = brickWallPlacements();
    ASSERT_EQ(walls.size(), 100u);
    for (const Placement& w : walls) {
        EXPECT_EQ(w.kind, ObjectKind::BrickWall);
        EXPECT_EQ(w.position.y, -1.0f);
    }
    // South, north, east, west; each side's last segment spans 93 to 101.
    EXPECT_EQ(walls[0].position, glm::vec3(-95.0f, -1.0f, 99.0f));
    EXPECT_EQ(walls[24].position, glm::vec3(97.0f, -1.0f, 99.0f));
    EXPECT_EQ(walls[49].position, glm::vec3(97.0f, -1.0f, -99.0f));
    EXPECT_EQ(walls[74].position, glm::vec3(99.0f, -1.0f, 97.0f));
    EXPECT_EQ(walls[99].position, glm::vec3(-99.0f, -1.0f, 97.0f));
    EXPECT_EQ(walls[0].angle, 0.0f);
    EXPECT_FLOAT_EQ(walls[50].angle, 1.5707964f);
    // The quad spans x -4..4 before rotation: the east wall's last segment runs along z to 101.
    const glm::vec4 end = walls[74].modelMatrix() * glm::vec4(-4.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(end.z, 101.0f, 1e-4f);
    EXPECT_NEAR(end.x, 99.0f, 1e-4f);
}

// A landscape planned on rolling ground, shared by the invariant tests.
class ScenePlanOnHills : public ::testing::Test {
protected:
    // Runs once for all tests of the fixture, which share the terrain. A test that changed it
    // would change the heights under the later ones.
    static void SetUpTestSuite() {
        dir = new TempDir;
        terrain = new Terrain("hills.png", 200.0f, 10.0f, -1.0f);
        terrain->setHeightmap(std::make_shared<TextureSampler>(writeRollingHeightmap(dir->path() / "hills.png"), false));
    }
    static void TearDownTestSuite() {
        delete terrain;
        delete dir;
    }
    static TempDir* dir;
    static Terrain* terrain;
};
TempDir* ScenePlanOnHills::dir = nullptr;
Terrain* ScenePlanOnHills::terrain = nullptr;

// The list holds 5 landmarks, 7 ring stones, 100 forest, 1000 scattered and 8000 small objects,
// 9112 together. The groups therefore start at 0, 5, 12, 112 and 1112, and a change to any count
// moves all the limits below it.
TEST_F(ScenePlanOnHills, LandmarksThenKeyRingForestScatteredAndSmallInOrder) {
    for (std::uint32_t seed : {1u, 42u, 20261215u}) {
        const ScenePlan plan = planScene(seed, terrain);
        const auto& o = plan.objects;
        ASSERT_EQ(o.size(), 9112u);  // with the 100 walls: 9,212
        // Asks the same terrain the plan was made on, which is why many heights can be compared
        // exactly.
        auto h = [](float x, float z) { return terrain->getHeightAt(x, z); };

        EXPECT_EQ(o[0].kind, ObjectKind::House);
        EXPECT_EQ(o[0].position, glm::vec3(10.0f, h(10.0f, -10.0f), -10.0f));
        EXPECT_EQ(o[0].scale, 0.8f);
        EXPECT_EQ(o[1].kind, ObjectKind::PowerPlant);
        EXPECT_EQ(o[2].kind, ObjectKind::StreetLamp);
        EXPECT_EQ(o[2].position, plan.lampPositionA);
        EXPECT_EQ(plan.lampPositionA, glm::vec3(25.0f, h(25.0f, -10.0f), -10.0f));
        EXPECT_EQ(o[3].kind, ObjectKind::StreetLamp2);
        EXPECT_EQ(o[3].position, plan.lampPositionB);
        EXPECT_EQ(o[3].angle, 90.0f);
        EXPECT_EQ(plan.gloamerStart, glm::vec3(30.0f, h(30.0f, 30.0f), 30.0f));
        EXPECT_EQ(o[4].kind, ObjectKind::Key);
        // The key hangs 1 above the ground, unlike the stones round it, which are sunk by 0.2.
        EXPECT_EQ(o[4].position, glm::vec3(-40.0f, h(-40.0f, -60.0f) + 1.0f, -60.0f));

        const ObjectKind ringKinds[] = {ObjectKind::Rock1, ObjectKind::Rock2, ObjectKind::Rock1, ObjectKind::Rock1,
                                        ObjectKind::Rock2, ObjectKind::Rock1, ObjectKind::Rock2};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(o[5 + i].kind, ringKinds[i]);
            EXPECT_NEAR(horizontal(o[5 + i].position, -40.0f, -60.0f), 5.0f, 1e-4f);
        }
        // The first stone is at angle 0, so x = -40 + 5 = -35 and z is exactly the key's.
        EXPECT_NEAR(o[5].position.x, -35.0f, 1e-5f);
        EXPECT_EQ(o[5].position.z, -60.0f);
        EXPECT_FLOAT_EQ(o[5].position.y, h(-35.0f, -60.0f) - 0.2f);

        // The forest is a ring round (-40, 60), from 6 to 25 out; the small slack allows for
        // rounding in the distance.
        for (std::size_t i = 12; i < 112; ++i) {
            const Placement& p = o[i];
            EXPECT_TRUE(p.kind == ObjectKind::Tree || p.kind == ObjectKind::Rock1 || p.kind == ObjectKind::Rock2);
            const float g = horizontal(p.position, -40.0f, 60.0f);
            EXPECT_GE(g, 6.0f - 1e-4f);
            EXPECT_LT(g, 25.0f + 1e-4f);
            EXPECT_FLOAT_EQ(p.position.y, h(p.position.x, p.position.z) - 0.2f);
        }
        for (std::size_t i = 112; i < 1112; ++i) {
            const Placement& p = o[i];
            ASSERT_TRUE(p.kind == ObjectKind::Tree || p.kind == ObjectKind::Rock1 || p.kind == ObjectKind::Rock2);
            const float ground = h(p.position.x, p.position.z);
            if (p.kind == ObjectKind::Rock1) {
                // Sunk 0.2 plus 0.5..2.0 into the ground.
                EXPECT_LE(p.position.y, ground - 0.7f + 1e-4f);
                EXPECT_GT(p.position.y, ground - 2.2f - 1e-4f);
            } else {
                EXPECT_FLOAT_EQ(p.position.y, ground - 0.2f);
            }
        }
        const ObjectKind smallKinds[] = {ObjectKind::Bush1,  ObjectKind::Bush2,  ObjectKind::Flower,
                                         ObjectKind::Grass1, ObjectKind::Grass2, ObjectKind::Pebbles};
        int perKind[6] = {0, 0, 0, 0, 0, 0};
        for (std::size_t i = 1112; i < o.size(); ++i) {
            const Placement& p = o[i];
            const auto k = std::find(std::begin(smallKinds), std::end(smallKinds), p.kind);
            // Must stop the test before the next line, which would otherwise count outside
            // perKind.
            ASSERT_NE(k, std::end(smallKinds));
            ++perKind[k - std::begin(smallKinds)];
            EXPECT_GE(p.scale, 0.3f);
            EXPECT_LT(p.scale, 1.0f);
            EXPECT_FLOAT_EQ(p.position.y, h(p.position.x, p.position.z) - 0.1f);
        }
        // 8000 small objects over six kinds average 1333 each, so 1000 leaves room for chance.
        for (int n : perKind) EXPECT_GT(n, 1000);
    }
}

TEST_F(ScenePlanOnHills, SpacingAndKeepOutRulesHold) {
    for (std::uint32_t seed : {1u, 42u, 20261215u}) {
        const auto o = planScene(seed, terrain).objects;
        // Starts at 12 because the landmarks and the key ring stand at fixed places and are not
        // held to these rules.
        for (std::size_t i = 12; i < o.size(); ++i) {
            const Placement& p = o[i];
            // Inside the walls by the kind's radius plus one.
            const float r = objectKindRadius(p.kind) + 1.0f;
            EXPECT_LE(std::abs(p.position.x), 99.0f - r);
            EXPECT_LE(std::abs(p.position.z), 99.0f - r);
            if (i < 112) continue;
            // Scattered and small objects: clear of the house, the power plant and its forest ring.
            EXPECT_GE(horizontal(p.position, 10.0f, -10.0f), 15.0f);
            const float g = horizontal(p.position, -40.0f, 60.0f);
            // The clearing inside the forest ring is kept free as well; below 25 only a distance
            // of exactly 6 passes.
            EXPECT_TRUE(g >= 25.0f || g == 6.0f) << g;
        }
        // Large objects keep 3 (forest) or 4 (scattered) from everything placed before them;
        // small ones 0.5 from each other and 1 from large ones.
        std::vector<glm::vec3> occupied = {o[0].position, o[1].position, o[2].position, o[3].position,
                                           glm::vec3(30.0f, 0.0f, 30.0f), o[4].position};
        for (std::size_t i = 5; i < 1112; ++i) {
            // The ring stones get 0, so they pass whatever their distance, yet they join the
            // occupied list and later objects must keep away from them.
            const float limit = i < 12 ? 0.0f : (i < 112 ? 3.0f : 4.0f);
            for (const glm::vec3& q : occupied) {
                ASSERT_GE(horizontal(o[i].position, q.x, q.z), limit) << i;
            }
            occupied.push_back(o[i].position);
        }
        // The small objects are checked against each other through a grid, as comparing all 8000
        // in pairs would take some 32 million distances.
        SpacingGrid small(1.0f, 100.0f);
        for (std::size_t i = 1112; i < o.size(); ++i) {
            ASSERT_FALSE(small.anyCloserThan(o[i].position, 0.5f)) << i;
            // Added only after its own check, or each object would find itself at distance 0.
            small.add(o[i].position);
            for (const glm::vec3& q : occupied) ASSERT_GE(horizontal(o[i].position, q.x, q.z), 1.0f) << i;
        }
    }
}

TEST_F(ScenePlanOnHills, GridAndScanGiveTheSameLayoutAndOneSeedOneLayout) {
    // Compares with no tolerance: both searches must answer every query alike, since one different
    // answer could change all the placements after it.
    auto same = [](const ScenePlan& a, const ScenePlan& b) {
        if (a.objects.size() != b.objects.size()) return false;
        for (std::size_t i = 0; i < a.objects.size(); ++i) {
            const Placement& p = a.objects[i];
            const Placement& q = b.objects[i];
            if (p.kind != q.kind || p.position != q.position || p.angle != q.angle || p.scale != q.scale) return false;
        }
        return true;
    };
    for (std::uint32_t seed : {0u, 1u, 7u, 99u, 4242u, 20261215u}) {
        const ScenePlan grid = planScene(seed, terrain, SpacingSearch::Grid);
        EXPECT_TRUE(same(grid, planScene(seed, terrain, SpacingSearch::Linear))) << seed;
        // The call without a search argument must give this layout too, and the next seed a
        // different one.
        EXPECT_TRUE(same(grid, planScene(seed, terrain))) << seed;
        EXPECT_FALSE(same(grid, planScene(seed + 1, terrain))) << seed;
    }
    // Without a terrain everything stands on the flat base height.
    const ScenePlan flat = planScene(5u, nullptr);
    EXPECT_EQ(flat.objects[0].position.y, -1.0f);
    EXPECT_EQ(flat.gloamerStart.y, -1.0f);
    // Object 20 belongs to the forest, sunk 0.2 below the base of -1; the last object is a small
    // one, sunk 0.1.
    EXPECT_EQ(flat.objects[20].position.y, -1.2f);
    EXPECT_EQ(flat.objects.back().position.y, -1.1f);
}

}  // namespace
