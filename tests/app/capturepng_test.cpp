/*
 * Checks the PPM to PNG conversion by writing small text images to a temporary folder and decoding
 * the result with stb_image, then checks that bad input is refused.
 */
#include "app/CapturePng.h"

#include "support/TestSupport.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

namespace {

TEST(CapturePng, CopiesThePixelsOfAPlainPpm) {
    TempDir dir;
    // The uneven spaces and line breaks are deliberate: samples may be separated by any run of
    // whitespace.
    auto ppm = dir.write("f.ppm", "P3\n2 2\n255\n255   0   7   0 255   0 \n  0   0 255  10  20  30 \n").string();
    const std::string png = (dir.path() / "f.png").string();
    ASSERT_TRUE(writePngFromPpm(ppm, png));

    int w = 0, h = 0, channels = 0;
    // The flip flag is global to stb_image; left on by other code, it would swap the two rows.
    stbi_set_flip_vertically_on_load(false);
    // Asking for 3 channels fixes the buffer at 2 * 2 * 3 = 12 bytes, the length compared below.
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    const std::vector<unsigned char> expected = {255, 0, 7, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    EXPECT_EQ(std::vector<unsigned char>(data, data + 12), expected);
    stbi_image_free(data);
}

TEST(CapturePng, RefusesMalformedImages) {
    TempDir dir;
    // In turn: the binary variant, 3 samples where 2 pixels need 6, a sample above the maximum of
    // 255, and a negative width.
    for (const char* text : {"P6\n1 1\n255\n\x01\x02\x03", "P3\n2 1\n255\n1 2 3\n", "P3\n1 1\n255\n1 2 300\n",
                             "P3\n-1 1\n255\n"}) {
        auto ppm = dir.write("bad.ppm", text).string();
        const std::string png = (dir.path() / "bad.png").string();
        EXPECT_FALSE(writePngFromPpm(ppm, png)) << text;
        // A refusal must not leave a partial PNG behind.
        EXPECT_FALSE(std::filesystem::exists(png)) << text;
    }
    EXPECT_FALSE(writePngFromPpm((dir.path() / "missing.ppm").string(), (dir.path() / "m.png").string()));
}

}  // namespace
