// The CPU side of a frame's culling: plane extraction and the sphere-and-fog test over 9,212 objects.
#include "render/Frustum.h"
#include "world/SceneObject.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <random>

namespace {

std::vector<SceneObject> scatteredObjects() {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> where(-100.0f, 100.0f);
    std::uniform_real_distribution<float> size(0.3f, 3.0f);
    std::vector<SceneObject> objects;
    objects.reserve(9212);
    for (int i = 0; i < 9212; ++i) {
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), {where(rng), 0.0f, where(rng)});
        objects.emplace_back(glm::vec3(0, 1, 0), size(rng), model, ObjectKind::Tree);
    }
    return objects;
}

void BM_cullScene(benchmark::State& state) {
    std::vector<SceneObject> objects = scatteredObjects();
    const glm::vec3 eye{23.0f, 2.0f, -10.0f};
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 1000.0f) *
                               glm::lookAt(eye, eye + glm::vec3(-1, 0, 0.3f), {0, 1, 0});
    const bool fog = state.range(0) != 0;
    Frustum frustum;
    int visible = 0;
    for (auto _ : state) {
        frustum.extractPlanes(viewProj);
        visible = 0;
        for (SceneObject& o : objects) {
            visible += fog ? o.updateVisibilityInRange(frustum, eye, 24.0f) : o.updateVisibility(frustum);
        }
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.counters["objects"] = static_cast<double>(objects.size());
}
BENCHMARK(BM_cullScene)->Arg(1)->Arg(0)->ArgName("fog")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
