#include "core/AssetPaths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace {

TEST(AssetPaths, ResourcePathIsPlainPrefix) {
    EXPECT_EQ(resourcePath("font/WhitePeaberry.fnt"), "assets/resources/font/WhitePeaberry.fnt");
}

// game/ holds the marker and the assets; the executable sits in game/build/bin/.
struct GameTree {
    TempDir dir;
    fs::path game = dir.path() / "game";
    fs::path bin = game / "build" / "bin";
    GameTree() {
        dir.write("game/CMakeLists.txt", "project(x)\n");
        dir.write("game/assets/settings/window.ini", "[window]\n");
        fs::create_directories(bin);
    }
};

TEST(AssetPaths, FindsFileBelowTheMarkerFolder) {
    GameTree t;
    EXPECT_EQ(findAssetFileFrom(t.bin, "assets/settings/window.ini"),
              (t.game / "assets/settings/window.ini").string());
    EXPECT_EQ(findAssetFileFrom(t.bin, "assets/settings/missing.ini"), "");
}

TEST(AssetPaths, FolderOfThatNameDoesNotCount) {
    GameTree t;
    EXPECT_EQ(findAssetFileFrom(t.bin, "assets/settings"), "");
}

TEST(AssetPaths, SearchStopsAtTheMarker) {
    GameTree t;
    // A copy above the marker folder is never reached.
    t.dir.write("assets/settings/window.ini", "[window]\n");
    EXPECT_EQ(assetCandidates(t.bin, "assets/settings/window.ini"),
              std::vector<std::string>{(t.game / "assets/settings/window.ini").string()});
    // A marker in the start folder: only that folder is searched.
    t.dir.write("game/build/bin/CMakeLists.txt", "");
    EXPECT_TRUE(assetCandidates(t.bin, "assets/settings/window.ini").empty());
}

TEST(AssetPaths, WithoutMarkerClimbsToTheRoot) {
    TempDir dir;
    dir.write("a/b/c/x.txt", "");
    dir.write("a/x.txt", "");
    // Nearest first; the climb goes on past the temporary folder without stopping early.
    EXPECT_EQ(assetCandidates(dir.path() / "a/b/c", "x.txt"),
              (std::vector<std::string>{(dir.path() / "a/b/c/x.txt").string(), (dir.path() / "a/x.txt").string()}));
}

TEST(AssetPaths, AbsoluteNameIsOneFile) {
    // Not an ambiguity, however many folders the search climbs through.
    GameTree t;
    std::string absolute = (t.game / "assets/settings/window.ini").string();
    EXPECT_EQ(assetCandidates(t.bin, absolute), std::vector<std::string>{absolute});
    EXPECT_EQ(findAssetFileFrom(t.bin, absolute), absolute);
    EXPECT_EQ(assetCandidates(t.bin, (t.game / "assets/settings/none.ini").string()), std::vector<std::string>{});
}

TEST(AssetPaths, AmbiguityReportListsNearestFirst) {
    GameTree t;
    t.dir.write("game/build/bin/assets/settings/window.ini", "[window]\n");
    std::vector<std::string> found = assetCandidates(t.bin, "assets/settings/window.ini");
    ASSERT_EQ(found.size(), 2u);
    ConsoleCapture console;
    reportAmbiguousAsset("assets/settings/window.ini", found);
    EXPECT_EQ(console.outLines(),
              (std::vector<std::string>{
                  "Ambiguous asset file path: 'assets/settings/window.ini'Found this path at multiple locations. "
                  "Don't know which one shall be used. Candidates are:",
                  "  - " + (t.bin / "assets/settings/window.ini").string(),
                  "  - " + (t.game / "assets/settings/window.ini").string(),
                  "Remove all duplicates to fix this!"}));
}

TEST(AssetPathsDeathTest, AmbiguityEndsTheProcessWithStatusOne) {
    GameTree t;
    t.dir.write("game/build/bin/assets/settings/window.ini", "[window]\n");
    EXPECT_EXIT(
        {
            // The exit waits for a key: give it an empty standard input.
            std::freopen("/dev/null", "r", stdin);
            findAssetFileFrom(t.bin, "assets/settings/window.ini");
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace
