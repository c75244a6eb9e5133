// Scene generation: the placement plan with the spatial grid against the plain scan of every
// placed position (the same layout, see the world tests), and the whole generateScene with
// objects built by the asset manager when a GL window can be opened (run under xvfb-run).
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "core/Console.h"
#include "render/Shader.h"
#include "render/gl.h"
#include "world/AssetManager.h"
#include "world/SceneGenerator.h"
#include "world/SceneObject.h"
#include "world/ScenePlan.h"
#include "world/Terrain.h"
#include "world/TextureSampler.h"

namespace {

std::unique_ptr<Terrain> terrain;
std::unique_ptr<AssetManager> assets;

void BM_PlanSceneGrid(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(planScene(seed++, terrain.get(), SpacingSearch::Grid));
}
BENCHMARK(BM_PlanSceneGrid)->Unit(benchmark::kMillisecond);

void BM_PlanSceneLinear(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(planScene(seed++, terrain.get(), SpacingSearch::Linear));
}
BENCHMARK(BM_PlanSceneLinear)->Unit(benchmark::kMillisecond);

// The game's call: 9,112 objects made by the asset manager and appended to the list.
void BM_GenerateScene(benchmark::State& state) {
    if (!assets) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    std::uint32_t seed = 1;
    std::vector<SceneObject> objects;
    for (auto _ : state) {
        objects.clear();
        generateScene(*assets, objects, terrain.get(), seed++);
        benchmark::DoNotOptimize(objects.data());
    }
}
BENCHMARK(BM_GenerateScene)->Unit(benchmark::kMillisecond);

// Keeps each run's time so the speed-up can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::current_path(VG_SOURCE_DIR);
    std::ostringstream quiet;
    setConsoleStreams(&quiet, &quiet);
    terrain = std::make_unique<Terrain>("assets/resources/terrain/heightmap.png", 200.0f, 10.0f, -1.0f);
    terrain->setHeightmap(std::make_shared<TextureSampler>("assets/resources/terrain/heightmap.png", false));

    GLFWwindow* window = nullptr;
    if (glfwInit()) {
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(64, 64, "bench", nullptr, nullptr);
    }
    if (window) {
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() == GLEW_OK) {
            assets = std::make_unique<AssetManager>();
            if (!assets->init(std::make_shared<Shader>("assets/shaders/texture.vert", "assets/shaders/texture.frag"))) {
                assets.reset();
            }
        }
    }
    setConsoleStreams(nullptr, nullptr);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double grid = reporter.times["BM_PlanSceneGrid"];
    const double linear = reporter.times["BM_PlanSceneLinear"];
    if (grid > 0.0 && linear > 0.0) {
        std::cout << "Placement with the spatial grid is " << linear / grid << " times faster than the linear scan"
                  << std::endl;
    }
    benchmark::Shutdown();
    assets.reset();
    return 0;
}
