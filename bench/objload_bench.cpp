// OBJ load throughput: our loadObj against tinyobjloader on the same generated ~1M-triangle file.
#include "render/Geometry.h"

#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// The generated file's path and size in bytes; main sets both before the benchmarks run, and both
// loaders read the same file.
std::string benchFile;
std::int64_t benchBytes = 0;

// A wavy 708 x 708-quad grid (1,002,528 triangles) with positions, texture coordinates and normals.
void writeGridObj(const std::string& path) {
    const int n = 708;
    std::ofstream out(path);
    char line[128];
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            // The remainder runs from 0 to 10, so heights lie between 0 and 0.5.
            std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", x * 0.1, 0.05 * ((x * 7 + z * 3) % 11), z * 0.1);
            out << line;
        }
    }
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            std::snprintf(line, sizeof line, "vt %.6f %.6f\n", x / double(n), z / double(n));
            out << line;
        }
    }
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", 0.1 * ((x % 5) - 2), 0.97, 0.1 * ((z % 5) - 2));
            out << line;
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // OBJ indices start at 1, and a row holds n + 1 = 709 vertices. The first quad has a =
            // 1, b = 2, c = 710, d = 711 and becomes the triangles 1 710 2 and 2 710 711. One
            // number serves position, texture coordinate and normal because the three lists are
            // written in the same order.
            const int a = z * (n + 1) + x + 1, b = a + 1, c = a + n + 1, d = c + 1;
            std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, c, c, c, b, b, b);
            out << line;
            std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", b, b, b, c, c, c, d, d, d);
            out << line;
        }
    }
}

void BM_loadObj(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh Geometry in each pass makes every load start from empty arrays, as the
        // tinyobjloader loop does.
        Geometry g;
        std::string error;
        if (!loadObj(benchFile, g, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(g.indices.data());
    }
    // This total makes the library report bytes_per_second, the counter ThroughputReporter
    // collects.
    state.SetBytesProcessed(state.iterations() * benchBytes);
}
// The minimum time becomes part of the benchmark's name, which main looks up as "min_time:3.000";
// change both together.
BENCHMARK(BM_loadObj)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_tinyobjloader(benchmark::State& state) {
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, benchFile.c_str())) {
            state.SkipWithError(err.c_str());
        }
        benchmark::DoNotOptimize(attrib.vertices.data());
    }
    state.SetBytesProcessed(state.iterations() * benchBytes);
}
BENCHMARK(BM_tinyobjloader)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Keeps each benchmark's throughput so the two can be compared at the end.
class ThroughputReporter : public benchmark::ConsoleReporter {
public:
    // The base class still prints the usual table. Runs without the counter add no entry, and a
    // repeated name keeps its last value.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end()) megabytesPerSecond[run.benchmark_name()] = it->second.value / 1e6;
        }
    }
    std::map<std::string, double> megabytesPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
    // The process id keeps two benchmark processes running at once from writing the same file.
    benchFile = (std::filesystem::temp_directory_path() / ("vg-objload-" + std::to_string(getpid()) + ".obj")).string();
    writeGridObj(benchFile);
    // The size is read after writeGridObj has returned, when its stream has been flushed and
    // closed.
    benchBytes = static_cast<std::int64_t>(std::filesystem::file_size(benchFile));
    std::printf("Generated %s: %.1f MB, 1002528 triangles\n", benchFile.c_str(), benchBytes / 1e6);

    benchmark::Initialize(&argc, argv);
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove(benchFile);

    const auto ours = reporter.megabytesPerSecond.find("BM_loadObj/min_time:3.000");
    const auto theirs = reporter.megabytesPerSecond.find("BM_tinyobjloader/min_time:3.000");
    // A command-line filter can leave one of the benchmarks out; the ratio is then not printed.
    if (ours != reporter.megabytesPerSecond.end() && theirs != reporter.megabytesPerSecond.end()) {
        std::printf("loadObj: %.1f MB/s, tinyobjloader: %.1f MB/s, ratio %.2f\n", ours->second, theirs->second,
                    ours->second / theirs->second);
    }
    return 0;
}
