/*
 * Checks the screenshot writer from its text output up to pixels read from a window. ppmText and
 * writePpm get fixed RGB bytes, while saveScreenshot needs a current GL context, which
 * HiddenGlWindow provides, and adds ".ppm" to the base path itself.
 */
#include "core/Console.h"
#include "app/Framework.h"
#include "app/Screenshot.h"
#include "render/gl.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Screenshot, TwoByOnePpmBytes) {
    TempDir dir;
    std::string path = (dir.path() / "shot.ppm").string();
    // Every sample is padded to three characters and followed by a space, also at the end of a
    // row.
    ASSERT_TRUE(writePpm(path, 2, 1, {255, 0, 7, 1, 22, 133}));
    EXPECT_EQ(readFile(path), "P3\n2 1\n255\n255   0   7   1  22 133 \n");
}

TEST(Screenshot, RowsAreWrittenTopFirst) {
    // GL rows come bottom first: row 0 (bottom) is red, row 1 (top) is blue.
    EXPECT_EQ(ppmText(1, 2, {255, 0, 0, 0, 0, 255}), "P3\n1 2\n255\n  0   0 255 \n255   0   0 \n");
}

TEST(Screenshot, UncreatableFileFails) {
    TempDir dir;
    EXPECT_FALSE(writePpm((dir.path() / "no/such/folder/shot.ppm").string(), 1, 1, {0, 0, 0}));
}

// The clear colour read back from a real window, and the failure line for a bad path.
TEST(Screenshot, SavesWindowPixelsAndReportsBadPath) {
    HiddenGlWindow window(4, 3);
    ASSERT_TRUE(window.ok());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Waits until the clear is done before the pixels are read.
    glFinish();
    TempDir dir;
    std::string base = (dir.path() / "frame").string();
    ASSERT_TRUE(saveScreenshot(base, 4, 3));
    std::string row = "  0 255   0   0 255   0   0 255   0   0 255   0 \n";
    EXPECT_EQ(readFile(base + ".ppm"), "P3\n4 3\n255\n" + row + row + row);

    ConsoleCapture console;
    std::string bad = (dir.path() / "missing/frame").string();
    // The missing parent folder is not created: the save returns false and reports one line on the
    // error stream.
    EXPECT_FALSE(saveScreenshot(bad, 4, 3));
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Failed to write screenshot '" + bad + ".ppm'"});
}

}  // namespace
