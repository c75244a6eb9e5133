// The desktop icon: the generator rebuilds the committed sizes byte for byte, and the Gloamer's
// face still reads at 32 px (two glowing eyes apart on a dark head, teeth below, clear corners).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GeneratedArt.h"
#include "support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

fs::path icons() { return sourceDir() / "assets" / "resources" / "icons"; }

TEST(IconArt, FaceReadsAtThirtyTwoPixels) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load((icons() / "vesk-gloamer-32.png").string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 32);
    auto at = [&](int x, int y, int c) { return data[(y * w + x) * 4 + c]; };
    auto brightness = [&](int x, int y) { return (at(x, y, 0) + at(x, y, 1) + at(x, y, 2)) / 3; };
    // The brightest pixel of a block of rows and columns.
    auto brightest = [&](int x0, int x1, int y0, int y1) {
        int best = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) best = std::max(best, brightness(x, y));
        return best;
    };
    // Round corners: see-through, so the badge's shape shows on any panel.
    EXPECT_EQ(at(0, 0, 3), 0);
    EXPECT_EQ(at(31, 31, 3), 0);
    EXPECT_EQ(at(16, 16, 3), 255);
    // Each eye a bright spot of its own, with the dark of the head between them.
    EXPECT_GT(brightest(6, 15, 11, 17), 200);
    EXPECT_GT(brightest(17, 26, 11, 17), 200);
    EXPECT_LT(brightest(15, 17, 11, 17), 80);
    // Teeth in the mouth below, the dark brow above the eyes.
    EXPECT_GT(brightest(10, 22, 20, 27), 150);
    EXPECT_LT(brightest(12, 20, 5, 9), 60);
    stbi_image_free(data);
}

#ifdef VG_ASSETGEN
TEST(IconArt, GeneratorRebuildsTheCommittedIconsByteForByte) {
    TempDir dir;
    const std::string command =
        std::string("\"") + VG_ASSETGEN + "\" \"" + dir.path().string() + "\" --only icons > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const int compared =
        expectSameGeneratedFiles(dir.path(), icons().parent_path(), {"icons"}, "assetgen assets/resources --only icons");
    // 16, 24, 32, 48, 64, 128 and 256 pixels.
    EXPECT_EQ(compared, 7);
}
#endif

}  // namespace
