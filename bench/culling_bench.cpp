// The CPU side of a frame's culling: plane extraction and the sphere-and-fog test over 9,212 objects,
// and with boxes (a tree's: 7 m wide, 10.6 m tall) the box test the draw adds for the visible ones.
#include "render/Frustum.h"
#include "render/Geometry.h"
#include "world/CullingGrid.h"
#include "world/SceneObject.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <random>

namespace {

// The fixed seed yields the same scene on every call within a build, so timings can be compared.
// Objects stand at y = 0 in a 200 by 200 square.
std::vector<SceneObject> scatteredObjects(bool withBoxes) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> where(-100.0f, 100.0f);
    std::uniform_real_distribution<float> size(0.3f, 3.0f);
    Geometry tree;
    // The three bits of i choose the low or high end on x, y and z, which gives the eight corners
    // of the box. For i = 5, bits 0 and 2 are set: (3.4, -0.3, 3.4).
    for (int i = 0; i < 8; ++i)
        tree.positions.emplace_back(i & 1 ? 3.4f : -3.5f, i & 2 ? 10.3f : -0.3f, i & 4 ? 3.4f : -3.5f);
    std::vector<SceneObject> objects;
    objects.reserve(9212);
    for (int i = 0; i < 9212; ++i) {
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), {where(rng), 0.0f, where(rng)});
        if (withBoxes) {
            // Sizes from 0.3 to 3.0 divided by 3 scale the tree to between 0.1 and 1 of its full
            // size.
            const glm::mat4 scaled = glm::scale(model, glm::vec3(size(rng) / 3.0f));
            objects.emplace_back(nullptr, tree, scaled, nullptr, ObjectKind::Tree);
        } else {
            objects.emplace_back(glm::vec3(0, 1, 0), size(rng), model, ObjectKind::Tree);
        }
    }
    return objects;
}

// range(0) switches the fog distance test on and range(1) builds the objects with boxes and adds
// the box test.
void BM_cullScene(benchmark::State& state) {
    std::vector<SceneObject> objects = scatteredObjects(state.range(1) != 0);
    const glm::vec3 eye{23.0f, 2.0f, -10.0f};
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f) *
                               glm::lookAt(eye, eye + glm::vec3(-1, 0, 0.3f), {0, 1, 0});
    const bool fog = state.range(0) != 0;
    const bool boxes = state.range(1) != 0;
    Frustum frustum;
    int visible = 0;
    int drawn = 0;
    for (auto _ : state) {
        frustum.extractPlanes(viewProj);
        // Reset in each pass, so the counters reported after the loop describe one frame and not
        // the sum of all passes.
        visible = 0;
        drawn = 0;
        for (SceneObject& o : objects) {
            const bool seen = fog ? o.updateVisibilityInRange(frustum, eye, 24.0f) : o.updateVisibility(frustum);
            visible += seen;
            // The box test runs only for objects that passed the first test. Without boxes, drawn
            // equals visible.
            drawn += seen && (!boxes || o.boxInView(frustum));
        }
        benchmark::DoNotOptimize(visible);
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["visible"] = visible;
    state.counters["drawn"] = drawn;
    state.counters["objects"] = static_cast<double>(objects.size());
}
// The product of the two lists runs all four combinations of fog and box.
BENCHMARK(BM_cullScene)->ArgsProduct({{1, 0}, {0, 1}})->ArgNames({"fog", "box"})->Unit(benchmark::kMicrosecond);

// The game's way: the same scene in cells, and the visible indices the passes after it walk.
void BM_cullGrid(benchmark::State& state) {
    std::vector<SceneObject> objects = scatteredObjects(false);
    const glm::vec3 eye{23.0f, 2.0f, -10.0f};
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f) *
                               glm::lookAt(eye, eye + glm::vec3(-1, 0, 0.3f), {0, 1, 0});
    Fog fog;
    fog.enabled = state.range(0) != 0;
    // The same distance, eye and view as in BM_cullScene, so the two timings can be set side by
    // side.
    fog.end = 24.0f;
    CullingGrid grid;
    // Built once before the clock starts: the loop measures plane extraction and culling, not the
    // sorting of objects into cells.
    grid.build(objects);
    Frustum frustum;
    ObjectCounts counts;
    for (auto _ : state) {
        frustum.extractPlanes(viewProj);
        counts = grid.cull(objects, frustum, eye, true, fog);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["visible"] = counts.visibleObjectCount;
    state.counters["objects"] = static_cast<double>(objects.size());
}
BENCHMARK(BM_cullGrid)->Arg(1)->Arg(0)->ArgName("fog")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
