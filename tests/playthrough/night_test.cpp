// The night sky, its fog and the debug grid in the real game.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace {

// A plain-text PPM as rows of RGB, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::array<int, 3>> pixels;
    std::array<int, 3> at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Frame readFrame(const std::filesystem::path& path) {
    std::istringstream in(slurpFile(path));
    std::string magic;
    int maxValue = 0;
    Frame f;
    in >> magic >> f.width >> f.height >> maxValue;
    for (int i = 0; i < f.width * f.height && in; ++i) {
        std::array<int, 3> p{};
        in >> p[0] >> p[1] >> p[2];
        f.pixels.push_back(p);
    }
    return f;
}

int brightness(const std::array<int, 3>& p) { return p[0] + p[1] + p[2]; }

TEST(Night, SkyFogHidesTheMoonWhichTurnsWithTheViewButStaysWithTheCamera) {
    GameRun r = runGame("night_sky", "--seed 7 --fixed_dt 0.05 --script '" +
                                         playthroughScript("night_sky.txt").string() + "'");
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    EXPECT_TRUE(hasLine(r.out, "Initializing skybox and post-processing..."));
    const Frame fogged = readFrame(r.folder / "frame_fogged.ppm");
    const Frame clear = readFrame(r.folder / "frame_clear.ppm");
    const Frame moved = readFrame(r.folder / "frame_moved.ppm");
    const Frame turned = readFrame(r.folder / "frame_turned.ppm");
    const Frame noGrid = readFrame(r.folder / "frame_no_grid.ppm");
    const Frame grid = readFrame(r.folder / "frame_grid.ppm");
    ASSERT_GT(fogged.width, 0);
    for (const Frame* f : {&clear, &moved, &turned, &noGrid, &grid}) ASSERT_EQ(f->pixels.size(), fogged.pixels.size());

    // The moon sits in the middle of the view; just right of the crosshair is still moon.
    const int x = fogged.width / 2 + std::max(2, fogged.width / 80), y = fogged.height / 2;
    EXPECT_GT(brightness(clear.at(x, y)), 3 * 120) << "the moon with the sky fog at 0";
    EXPECT_GT(brightness(moved.at(x, y)), 3 * 120) << "the moon does not move with the camera";
    EXPECT_LT(brightness(turned.at(x, y)), 3 * 60) << "turned away, the moon has left the middle";
    // Fully fogged, the sky is the fog colour (0.05, 0.05, 0.1): no moon, no stars.
    const std::array<int, 3> fog = fogged.at(x, y);
    EXPECT_LE(std::abs(fog[0] - 13) + std::abs(fog[1] - 13) + std::abs(fog[2] - 26), 3);

    // Stars: the upper right of the clear sky (clear of the moon and the debug panel on the left)
    // has bright specks the fogged one has not.
    auto specks = [](const Frame& f) {
        int n = 0;
        for (int py = 0; py < f.height * 2 / 5; ++py)
            for (int px = f.width * 3 / 5; px < f.width; ++px) n += brightness(f.at(px, py)) > 3 * 90;
        return n;
    };
    EXPECT_GT(specks(clear), specks(fogged) + 3);
    EXPECT_EQ(specks(fogged), 0);

    // The grid: grey (0.7) and yellow lines appear where they were not before L, same view.
    auto lineColoured = [](const std::array<int, 3>& p) { return p[0] > 150 && p[1] > 150 && std::abs(p[0] - p[1]) < 10; };
    int lines = 0;
    for (std::size_t i = 0; i < grid.pixels.size(); ++i)
        lines += lineColoured(grid.pixels[i]) && !lineColoured(noGrid.pixels[i]);
    EXPECT_GT(lines, 15);
}

}  // namespace
