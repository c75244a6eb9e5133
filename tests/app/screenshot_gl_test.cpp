#include "core/Console.h"
#include "app/CapturePng.h"
#include "app/Framework.h"
#include "app/Screenshot.h"
#include "render/gl.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <random>

#include <sys/resource.h>

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Screenshot, TwoByOnePpmBytes) {
    TempDir dir;
    std::string path = (dir.path() / "shot.ppm").string();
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

// Files may not grow beyond `bytes` while it lives: a write past that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A write that fails half-way (here at a file-size limit, as on a full disk) leaves no partial
// file, and a screenshot written earlier under the same name stays as it was.
TEST(Screenshot, FailedWritesLeaveNoPartialFile) {
    TempDir dir;
    std::mt19937 rng(5u);
    std::vector<unsigned char> noise(64 * 64 * 3);
    for (auto& v : noise) v = static_cast<unsigned char>(rng());
    const std::string earlier = (dir.path() / "earlier.ppm").string();
    const std::string source = (dir.path() / "source.ppm").string();
    ASSERT_TRUE(writePpm(earlier, 1, 1, {1, 2, 3}));
    ASSERT_TRUE(writePpm(source, 64, 64, noise));
    const std::string earlierText = readFile(earlier);
    {
        // The PPM is 49 kB of text and the PNG of noise over 12 kB: neither fits.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(writePpm((dir.path() / "new.ppm").string(), 64, 64, noise));
        EXPECT_FALSE(writePpm(earlier, 64, 64, noise));
        EXPECT_FALSE(writePngFromPpm(source, (dir.path() / "new.png").string()));
    }
    EXPECT_EQ(folderEntries(dir.path()), (std::vector<std::string>{"earlier.ppm", "source.ppm"}));
    EXPECT_EQ(readFile(earlier), earlierText);
}

// The clear colour read back from a real window, and the failure line for a bad path.
TEST(Screenshot, SavesWindowPixelsAndReportsBadPath) {
    HiddenGlWindow window(4, 3);
    ASSERT_TRUE(window.ok());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    TempDir dir;
    std::string base = (dir.path() / "frame").string();
    ASSERT_TRUE(saveScreenshot(base, 4, 3));
    std::string row = "  0 255   0   0 255   0   0 255   0   0 255   0 \n";
    EXPECT_EQ(readFile(base + ".ppm"), "P3\n4 3\n255\n" + row + row + row);

    ConsoleCapture console;
    std::string bad = (dir.path() / "missing/frame").string();
    EXPECT_FALSE(saveScreenshot(bad, 4, 3));
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Failed to write screenshot '" + bad + ".ppm'"});
}

}  // namespace
