// The night sky, its fog and the debug grid in the real game; the lights the power switches on.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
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

// Mean brightness (0..765) of the pixels x in [x0, x1), y in [y0, y1).
double meanBrightness(const Frame& f, int x0, int x1, int y0, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += brightness(f.at(x, y));
    return sum / double((x1 - x0) * (y1 - y0));
}

// Pixels of lamplight through a window: bright and warm, orange rather than the red of the shutters.
int windowGlowPixels(const Frame& f) {
    int n = 0;
    for (const auto& p : f.pixels) n += p[0] > 120 && p[1] > p[0] * 0.55 && p[2] < p[1] * 0.75;
    return n;
}

TEST(Night, PowerLightsAPoolAtTheLampsFootAndTheHousesWindows) {
    GameRun r = playScript("power_night", "power_night.txt");
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    EXPECT_TRUE(hasLine(r.out, "HUD message: Power activated!"));
    const Frame before = readFrame(r.folder / "frame_lamp_before.ppm");
    const Frame after = readFrame(r.folder / "frame_lamp_after.ppm");
    const Frame house = readFrame(r.folder / "frame_house_lit.ppm");
    ASSERT_GT(before.width, 0);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    ASSERT_EQ(house.pixels.size(), before.pixels.size());

    // The lamp stands 20 m ahead: its pool is the band of ground just below the middle of the view,
    // left of the house.
    const int w = before.width, h = before.height;
    const double poolBefore = meanBrightness(before, w / 5, w * 3 / 5, h / 2 - h / 50, h / 2 + h / 25);
    const double poolAfter = meanBrightness(after, w / 5, w * 3 / 5, h / 2 - h / 50, h / 2 + h / 25);
    std::printf("ground round the lamp's foot from 20 m: brightness %.1f before the power, %.1f after\n", poolBefore,
                poolAfter);
    EXPECT_GT(poolAfter, poolBefore * 2.0) << "no pool of light at the lamp's foot";

    // Dark windows before, lamplight in them after; from 18 m the house shows three lit windows.
    std::printf("window glow pixels: %d before the power, %d after, %d on the house from 18 m\n",
                windowGlowPixels(before), windowGlowPixels(after), windowGlowPixels(house));
    EXPECT_EQ(windowGlowPixels(before), 0) << "a window glows before the power is on";
    EXPECT_GT(windowGlowPixels(after), w * h / 400) << "the window beside the lamp is not lit";
    EXPECT_GT(windowGlowPixels(house), w * h / 400) << "the house's windows are not lit";
}

}  // namespace
