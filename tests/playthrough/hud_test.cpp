// The HUD through a whole game: the loading and start pictures, the panels while playing, and
// the survival picture, recognised in the captured frames.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdio>
#include <cmath>
#include <limits>

namespace {

// A picture reduced to a grid of block averages, so film grain and filtering do not count.
struct Blocks {
    static constexpr int n = 24;
    std::array<float, n * n * 3> mean{};
    bool ok = false;
};

// The block means of a picture; with a shown aspect (width / height) only the middle of the picture
// that a window of that shape shows, as the game crops a picture to cover the window.
Blocks blocksOf(const std::filesystem::path& png, float shownAspect = 0.0f) {
    Blocks b;
    int w = 0, h = 0, c = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &c, 3);
    if (!data) return b;
    int x0 = 0, x1 = w, y0 = 0, y1 = h;
    if (shownAspect > 0.0f) {
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        const int shownW = shownAspect < aspect ? static_cast<int>(std::lround(h * shownAspect)) : w;
        const int shownH = shownAspect < aspect ? h : static_cast<int>(std::lround(w / shownAspect));
        x0 = (w - shownW) / 2;
        x1 = x0 + shownW;
        y0 = (h - shownH) / 2;
        y1 = y0 + shownH;
    }
    std::array<int, Blocks::n * Blocks::n> count{};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int cell = ((y - y0) * Blocks::n / (y1 - y0)) * Blocks::n + (x - x0) * Blocks::n / (x1 - x0);
            for (int k = 0; k < 3; ++k) b.mean[cell * 3 + k] += data[(y * w + x) * 3 + k] / 255.0f;
            ++count[cell];
        }
    for (int cell = 0; cell < Blocks::n * Blocks::n; ++cell)
        for (int k = 0; k < 3; ++k) b.mean[cell * 3 + k] /= static_cast<float>(count[cell]);
    stbi_image_free(data);
    b.ok = true;
    return b;
}

float distance(const Blocks& a, const Blocks& b) {
    float d = 0.0f;
    for (std::size_t i = 0; i < a.mean.size(); ++i) d += std::abs(a.mean[i] - b.mean[i]);
    return d / static_cast<float>(a.mean.size());
}

// The picture file (below assets/resources/hud) that the frame looks most like.
std::string closestPicture(const std::filesystem::path& frame, const std::vector<std::string>& pictures) {
    const Blocks f = blocksOf(frame);
    std::string best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const std::string& p : pictures) {
        const float d = distance(f, blocksOf(sourceDir() / "assets/resources/hud" / p));
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return f.ok ? best : "(no frame)";
}

// Pixels of HUD white (the text colour) in a rectangle of a captured frame, y from the top.
int whitePixels(const std::filesystem::path& png, int x0, int y0, int x1, int y1) {
    int w = 0, h = 0, c = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &w, &h, &c, 3);
    if (!data) return -1;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
            const unsigned char* p = data + (y * w + x) * 3;
            if (p[0] > 215 && p[1] > 215 && p[2] > 215) ++n;
        }
    stbi_image_free(data);
    return n;
}

TEST(Playthrough, HudShowsThePicturesThePanelsAndTheEnd) {
    // At the game's own 800 x 800, where the HUD's text is meant to be read.
    GameRun r = playScript("hud_tour", "hud_tour.txt", 7, "800x800");
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    EXPECT_EQ(missingInOrder(r.out, {"Loading screen displayed, starting initialization...",
                                     "Loading complete! Show start screen.", "Selected difficulty: Hard",
                                     "Selected difficulty: Extreme", "Selected difficulty: Normal",
                                     "HUD message: Picked up: Key", "HUD message: Power activated!",
                                     "Background music stopped due to survival"}),
              "");

    const std::vector<std::string> pictures = {"screen_loading.png", "screen_normal.png", "screen_hard.png",
                                               "screen_extreme.png", "died.png",          "survived.png"};
    const auto frame = [&](const char* name) { return r.folder / ("frame_" + std::string(name) + ".png"); };
    EXPECT_EQ(closestPicture(frame("loading"), pictures), "screen_loading.png");
    EXPECT_EQ(closestPicture(frame("start_normal"), pictures), "screen_normal.png");
    EXPECT_EQ(closestPicture(frame("start_hard"), pictures), "screen_hard.png");
    EXPECT_EQ(closestPicture(frame("start_extreme"), pictures), "screen_extreme.png");
    EXPECT_EQ(closestPicture(frame("survived"), pictures), "survived.png");
    // Fully faded in, the end picture stands alone: the frame is the picture, cropped at its sides to
    // the square window and not squeezed.
    const auto survived = sourceDir() / "assets/resources/hud/survived.png";
    const float cropped = distance(blocksOf(frame("survived")), blocksOf(survived, 1.0f));
    const float squeezed = distance(blocksOf(frame("survived")), blocksOf(survived));
    std::printf("survival frame against the picture cropped to the window %.4f, squeezed into it %.4f\n", cropped,
                squeezed);
    EXPECT_LT(cropped, 0.02f);
    EXPECT_LT(cropped, squeezed * 0.5f) << "the picture is squeezed into the window";

    // 800 x 800 frames. The task (bottom left) and the inventory (bottom right) are drawn in the
    // game's text white; the debug panel fills the top left only after F3.
    EXPECT_GT(whitePixels(frame("key_taken"), 0, 700, 300, 800), 100);
    EXPECT_GT(whitePixels(frame("key_taken"), 560, 700, 800, 800), 100);
    EXPECT_LT(whitePixels(frame("key_taken"), 0, 0, 300, 300), 10);
    EXPECT_GT(whitePixels(frame("debug_panel"), 0, 0, 300, 300), 500);
    // The prompt and the message sit just below the middle of the window.
    EXPECT_GT(whitePixels(frame("key_prompt"), 340, 420, 560, 470), 30);
    EXPECT_GT(whitePixels(frame("key_taken"), 340, 420, 560, 470), 30);

    // The reviewed frames, kept at half the window's size.
    for (const char* name : {"start_hard", "key_taken", "debug_panel", "survival_fading"}) {
        const auto difference = meanPixelDifference(frame(name), referenceFrame(std::string("hud_tour_") + name));
        ASSERT_TRUE(difference) << name << ": missing, unreadable or of another size than its reference";
        EXPECT_LT(*difference, 4.0) << name;
    }
}

}  // namespace
