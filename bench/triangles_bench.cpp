// Triangles a frame draws for the scene objects on a walk (seed 3, no terrain: everything on the
// base height) through open ground, past the house and round the forest by the power plant, in an
// 800 x 800 window with the game's 60-degree view and fog. The counters give the median and mean
// per frame with every object at full detail and with the middle and far models beyond their
// distances; the time is only what counting one walk costs.
#include "render/Frustum.h"
#include "render/Geometry.h"
#include "world/FarModel.h"
#include "world/ObjectCulling.h"
#include "world/ObjectKindFiles.h"
#include "world/ScenePlan.h"
#include "world/SceneObject.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <numeric>

namespace {

// Geometry per object kind at three levels of detail. A kind may be absent from mid or far, so
// those two are searched with find, whereas near is read with operator[], which would add an empty
// geometry, counted as zero triangles, for a kind it lacks.
struct Models {
    std::map<ObjectKind, Geometry> near, mid, far;
};

Geometry load(const char* name) {
    Geometry g;
    std::string error;
    const std::string path = std::string(VG_SOURCE_DIR) + "/assets/resources/objects/" + name;
    // A failed load is printed and the run carries on with whatever g holds, so an error line here
    // means the counters can't be compared with those of a complete run.
    if (!loadObj(path, g, error)) std::cerr << error << "\n";
    return g;
}

// Three indices make one triangle, so a quad drawn with 6 indices counts as 2.
std::size_t triangles(const Geometry& g) { return g.indices.size() / 3; }

void BM_walkTriangles(benchmark::State& state) {
    static Models models;
    // The models are static, so a repeated call of this function reuses them instead of reading
    // the files again.
    if (models.near.empty()) {
        for (const ObjectKindFiles& files : objectKindFiles) models.near[files.kind] = load(files.model);
        for (const DetailModelFile& files : farModelFiles) models.far[files.kind] = load(files.model);
        for (const DetailModelFile& files : midModelFiles) models.mid[files.kind] = load(files.model);
        // Set after the loop so that this quad replaces any entry loaded for the same kind.
        models.near[ObjectKind::BrickWall] = makeTwoSidedQuad(8.0f, 16.0f, 2.0f);
    }
    // Filled before the timed loop, so neither loading nor planning is part of the reported time.
    std::vector<SceneObject> objects;
    for (const Placement& p : brickWallPlacements())
        objects.emplace_back(nullptr, models.near[p.kind], p.modelMatrix(), nullptr, p.kind);
    for (const Placement& p : planScene(3, nullptr).objects)
        objects.emplace_back(nullptr, models.near[p.kind], p.modelMatrix(), nullptr, p.kind);

    // Ground positions as (x, z). At 0.25 units a frame the five legs give 147 + 92 + 231 + 135 +
    // 94 = 699 frames.
    const glm::vec2 waypoints[] = {{40, -45}, {10, -24}, {-8, -10}, {-25, 45}, {-55, 60}, {-40, 78}};
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 1000.0f);
    const Fog fog;
    const DetailShares shares = detailSharesFor(RenderQuality::High);
    const float midDistance = midModelDistance(fog, shares);
    const float farDistance = farModelDistance(fog, shares);
    std::vector<double> nearCounts, lodCounts;
    for (auto _ : state) {
        // Emptied for each walk, so the counters describe one walk however many iterations run.
        nearCounts.clear();
        lodCounts.clear();
        Frustum frustum;
        for (std::size_t leg = 0; leg + 1 < std::size(waypoints); ++leg) {
            const glm::vec2 from = waypoints[leg], to = waypoints[leg + 1];
            const glm::vec2 direction = glm::normalize(to - from);
            // A frame every 0.25 units: a walker's pace at 16 frames a second.
            for (float s = 0.0f; s < glm::length(to - from); s += 0.25f) {
                // s stays below the leg's length, so a corner is counted once, as the first frame
                // of the next leg; the last waypoint itself gets no frame.
                const glm::vec2 at = from + direction * s;
                const glm::vec3 eye{at.x, 0.7f, at.y};
                frustum.extractPlanes(projection * glm::lookAt(eye, eye + glm::vec3(direction.x, -0.05f, direction.y),
                                                               {0, 1, 0}));
                // Must come before the count, which reads each object's visible flag for this eye
                // position.
                cullObjects(objects, frustum, eye, true, fog);
                double full = 0, lod = 0;
                for (const SceneObject& o : objects) {
                    if (!o.visible || !o.boxInView(frustum)) continue;
                    const std::size_t n = triangles(models.near[o.kind]);
                    full += static_cast<double>(n);
                    const auto far = models.far.find(o.kind);
                    const auto mid = models.mid.find(o.kind);
                    // Far is tested before mid, so an object past both distances counts with its
                    // far model. A kind with no far model falls through to mid, and one with
                    // neither keeps its full count.
                    if (far != models.far.end() && drawsFarModel(eye, o.worldCenter, farDistance))
                        lod += static_cast<double>(triangles(far->second));
                    else if (mid != models.mid.end() && drawsFarModel(eye, o.worldCenter, midDistance))
                        lod += static_cast<double>(triangles(mid->second));
                    else
                        lod += static_cast<double>(n);
                }
                nearCounts.push_back(full);
                lodCounts.push_back(lod);
            }
        }
        benchmark::DoNotOptimize(lodCounts.data());
    }
    // Takes a copy because nth_element reorders its input. With 699 values it picks index 349,
    // which has 349 values on either side; an empty list would be read out of bounds.
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); };
    state.counters["frames"] = static_cast<double>(nearCounts.size());
    state.counters["full_median"] = median(nearCounts);
    // The far_ counters come from lodCounts, so they include middle and full models as well as far
    // ones.
    state.counters["far_median"] = median(lodCounts);
    state.counters["full_mean"] = mean(nearCounts);
    state.counters["far_mean"] = mean(lodCounts);
    state.counters["far_max"] = *std::max_element(lodCounts.begin(), lodCounts.end());
    state.counters["full_max"] = *std::max_element(nearCounts.begin(), nearCounts.end());
}
// One iteration is enough for the counters, since the seed and path are fixed and each walk yields
// the same counts.
BENCHMARK(BM_walkTriangles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
