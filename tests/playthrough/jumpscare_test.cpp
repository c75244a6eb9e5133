// The jumpscares in the real game: the sighting of the Gloamer close by and its distortion overlay.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

// Plain-text PPM pixels as one list of 0..255 values; empty when unreadable.
std::vector<int> readPpm(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string magic;
    int w = 0, h = 0, max = 0;
    if (!(in >> magic >> w >> h >> max) || magic != "P3") return {};
    std::vector<int> values(std::size_t(w) * std::size_t(h) * 3);
    for (int& v : values)
        if (!(in >> v)) return {};
    return values;
}

// Share of pixels where some channel differs by more than `levels` between a and b.
double changedShare(const std::vector<int>& a, const std::vector<int>& b, int levels) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
        const int d = std::max({std::abs(a[i] - b[i]), std::abs(a[i + 1] - b[i + 1]), std::abs(a[i + 2] - b[i + 2])});
        if (d > levels) ++changed;
    }
    return a.empty() ? 0.0 : double(changed) / double(a.size() / 3);
}

TEST(Playthrough, GloamerComingIntoViewCloseByScaresOnceAndDistortsTheScreen) {
    GameRun r = playScript("sighting_normal", "sighting_normal.txt");
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    std::vector<std::string> sightings;
    int delays = 0;
    for (const auto& line : r.out) {
        if (line.rfind("Gloamer visibility jumpscare triggered! Distance: ", 0) == 0) sightings.push_back(line);
        if (line.rfind("Next random jumpscare in: ", 0) == 0) ++delays;
    }
    ASSERT_EQ(sightings.size(), 1u) << "turning away and back within 5 s must not scare again";
    EXPECT_EQ(missingInOrder(r.out, {"Game start jumpscare triggered!", sightings[0],
                                     "Captured frame " + (r.folder / "frame_sighted").string() + ".ppm"}),
              "");
    EXPECT_EQ(delays, 1) << "only start-up draws a delay in a run shorter than a minute";
    EXPECT_FALSE(hasLine(r.out, "Death jumpscare triggered!"));

    const std::vector<int> overlay = readPpm(r.folder / "frame_close.ppm");
    const std::vector<int> plain = readPpm(r.folder / "frame_close_no_overlay.ppm");
    ASSERT_FALSE(overlay.empty());
    ASSERT_EQ(overlay.size(), plain.size());
    // Between the two frames the Gloamer moves a little; the overlay streaks the whole picture.
    const double share = changedShare(overlay, plain, 10);
    std::printf("pixels changed by the distortion overlay: %.1f%%\n", share * 100.0);
    EXPECT_GT(share, 0.10) << "the distortion overlay does not show";
}

}  // namespace
