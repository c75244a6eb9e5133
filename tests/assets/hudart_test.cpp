// The HUD's committed art: the pictures and the font atlas decode as the game loads them, the
// overlay stays mostly see-through, and the generator rebuilds them byte for byte.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GeneratedArt.h"
#include "support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

fs::path resources() { return sourceDir() / "assets" / "resources"; }

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HudArt, PicturesAndAtlasDecodeWithTheirChannels) {
    struct Case {
        const char* file;
        int channels;
    } cases[] = {{"hud/screen_loading.png", 3}, {"hud/screen_normal.png", 3}, {"hud/screen_hard.png", 3},
                 {"hud/screen_extreme.png", 3}, {"hud/died.png", 3},          {"hud/survived.png", 3},
                 {"hud/distorted.png", 4},      {"font/WhitePeaberry.png", 4}};
    for (const Case& c : cases) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load((resources() / c.file).string().c_str(), &w, &h, &n, 0);
        ASSERT_NE(data, nullptr) << c.file;
        EXPECT_EQ(n, c.channels) << c.file;
        if (std::string(c.file) == "hud/distorted.png") {
            // An overlay over the view: mostly transparent, but not empty.
            double alpha = 0.0;
            for (int i = 0; i < w * h; ++i) alpha += data[i * 4 + 3] / 255.0;
            alpha /= w * h;
            EXPECT_GT(alpha, 0.02) << c.file;
            EXPECT_LT(alpha, 0.3) << c.file;
        } else if (c.channels == 3) {
            // A night picture: dark on average.
            double light = 0.0;
            for (int i = 0; i < w * h * 3; ++i) light += data[i] / 255.0;
            EXPECT_LT(light / (w * h * 3), 0.25) << c.file;
        }
        stbi_image_free(data);
    }
    // The descriptor names the atlas size it was baked at.
    const std::string fnt = bytes(resources() / "font/WhitePeaberry.fnt");
    EXPECT_NE(fnt.find("scaleW=256 scaleH=320"), std::string::npos);
    EXPECT_NE(fnt.find("char id=65 "), std::string::npos);
}

#ifdef VG_ASSETGEN
TEST(HudArt, GeneratorRebuildsTheCommittedFilesByteForByte) {
    TempDir dir;
    const std::string command =
        std::string("\"") + VG_ASSETGEN + "\" \"" + dir.path().string() + "\" --only hud > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const int compared =
        expectSameGeneratedFiles(dir.path(), resources(), {"hud", "font"}, "assetgen assets/resources --only hud");
    // Seven pictures, the atlas and its descriptor.
    EXPECT_EQ(compared, 9);
}
#endif

}  // namespace
