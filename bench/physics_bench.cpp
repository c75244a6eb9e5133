// Physics figures: building the whole static world (terrain columns, walls, a collider per
// solid object of a generated scene) and one fixed step of the player walking across it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"
#include "physics/PhysXPlayerCamera.h"
#include "physics/PhysicsMaterial.h"
#include "physics/WorldColliders.h"
#include "world/ScenePlan.h"
#include "world/Terrain.h"
#include "world/TextureSampler.h"

namespace {

// The game's terrain with the real heightmap, read without GL.
Terrain& benchTerrain() {
    static Terrain* terrain = [] {
        const std::string path = std::string(VG_SOURCE_DIR) + "/assets/resources/terrain/heightmap.png";
        auto* t = new Terrain(path, 200.0f, 10.0f, -1.0f);
        t->setHeightmap(std::make_shared<TextureSampler>(path, false));
        return t;
    }();
    return *terrain;
}

const ScenePlan& benchPlan() {
    static ScenePlan plan = [] {
        ScenePlan p = planScene(12345u, &benchTerrain());
        std::vector<Placement> walls = brickWallPlacements();
        p.objects.insert(p.objects.begin(), walls.begin(), walls.end());
        return p;
    }();
    return plan;
}

// Builds what start-up builds. Object colliders stand at the placement point (the model's
// bounding-sphere centre needs the loaded model; the spread of shapes is the same).
std::unique_ptr<CollisionScene> buildWorld(const PhysicsMaterial& material) {
    auto scene = std::make_unique<CollisionScene>(glm::vec3(0.0f, -9.81f, 0.0f));
    const Terrain& terrain = benchTerrain();
    scene->addActor(createColumnCollider([&](float x, float z) { return terrain.getHeightAt(x, z); }, 200.0f, -1.0f,
                                         &material));
    createBoundaryWalls(*scene, &material);
    for (const Placement& p : benchPlan().objects) createObjectCollider(*scene, &material, p.kind, p.position);
    return scene;
}

void BM_BuildStaticWorld(benchmark::State& state) {
    PhysicsMaterial material;
    benchPlan();
    std::size_t shapes = 0;
    for (auto _ : state) {
        auto scene = buildWorld(material);
        shapes = scene->shapeCount();
        benchmark::DoNotOptimize(scene.get());
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["objects"] = static_cast<double>(benchPlan().objects.size());
}
BENCHMARK(BM_BuildStaticWorld)->Unit(benchmark::kMillisecond);

// One fixed step of the player walking (and turning slowly) across the terrain among the
// objects; back to the start near the walls.
void BM_PlayerStep(benchmark::State& state) {
    PhysicsMaterial material;
    auto scene = buildWorld(material);
    ControllerManager manager(*scene, false);
    PhysXPlayerCamera player(45.0f, 16.0f / 9.0f, 0.1f, 500.0f, &manager, &material);
    const glm::vec3 start(-80.0f, benchTerrain().getHeightAt(-80.0f, -70.0f) + 1.4f, -70.0f);
    player.setPosition(start);
    player.setYaw(45.0f);
    const float dt = 1.0f / 60.0f;
    long long steps = 0;
    double walked = 0.0;
    for (auto _ : state) {
        glm::vec3 before(player.controller()->position());
        player.moveForward(dt);
        player.stepController(dt);
        if (++steps % 600 == 0) player.setYaw(player.yaw() + 23.0f);
        glm::vec3 p(player.controller()->position());
        walked += std::hypot(p.x - before.x, p.z - before.z);
        if (std::abs(p.x) > 90.0f || std::abs(p.z) > 90.0f) player.setPosition(start);
    }
    // Average distance per step: 5 / 60 = 0.083 when nothing is in the way.
    state.counters["walkedPerStep"] = steps > 0 ? walked / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
