#include "core/AssetPaths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

// Which asset tree a run uses, for the layouts a player can have. "stray" is an assets/ folder of
// some other program's in the working directory: not a tree, so the installed one is used.
TEST(AssetPaths, WorkingDirectoryTreeFirstThenTheInstalledOne) {
    struct Case {
        const char* layout;
        const char* local;  // "tree", "stray" or "" below the working directory's assets/
        bool installed;
        AssetTreeSource source;
    };
    const Case cases[] = {
        {"in-tree", "tree", false, AssetTreeSource::WorkingDirectory},
        {"installed", "", true, AssetTreeSource::Installed},
        {"neither", "", false, AssetTreeSource::Missing},
        {"both", "tree", true, AssetTreeSource::WorkingDirectory},
        {"stray assets folder", "stray", true, AssetTreeSource::Installed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        TempDir dir;
        const fs::path work = dir.path() / "work", moved = dir.path() / "opt/share", share = dir.path() / "usr/share";
        fs::create_directories(work);
        if (std::string(c.local) == "tree") dir.write("work/assets/shaders/grid.vert", "");
        if (std::string(c.local) == "tree") dir.write("work/assets/resources/font/a.fnt", "");
        if (std::string(c.local) == "stray") dir.write("work/assets/images/a.png", "");
        if (c.installed) dir.write("usr/share/shaders/grid.vert", "");
        if (c.installed) dir.write("usr/share/resources/font/a.fnt", "");

        const AssetTreeLocation found = locateAssetTree(work, {moved, share});
        EXPECT_EQ(found.source, c.source);
        EXPECT_EQ(found.root, c.source == AssetTreeSource::Installed ? share : fs::path());
        // Looked in order, and no further than the tree it found.
        std::vector<fs::path> searched{work / "assets/"};
        if (c.source != AssetTreeSource::WorkingDirectory) searched.insert(searched.end(), {moved, share});
        EXPECT_EQ(found.searched, searched);
    }
}

// Runs with the working directory at `folder` and the installed tree at `root`, restoring both.
struct InstalledRun {
    fs::path previous = fs::current_path();
    InstalledRun(const fs::path& folder, const fs::path& root) {
        fs::current_path(folder);
        useAssetTree(root);
    }
    ~InstalledRun() {
        useAssetTree({});
        fs::current_path(previous);
    }
};

// The game's own names go to the installed tree; a file the player names stays in the working directory.
TEST(AssetPaths, InstalledTreeTakesTheGamesNamesOnly) {
    TempDir dir;
    const fs::path share = dir.path() / "share";
    dir.write("share/settings/installed_only.ini", "[window]\n");
    dir.write("work/mine.ini", "[camera]\n");
    InstalledRun run(dir.path() / "work", share);

    EXPECT_EQ(resourcePath("font/WhitePeaberry.fnt"), (share / "resources/font/WhitePeaberry.fnt").string());
    EXPECT_EQ(assetPath("assets/scripts/gloamer_hard.lua"), (share / "scripts/gloamer_hard.lua").string());
    EXPECT_EQ(assetPath("out/frame"), "out/frame");
    EXPECT_EQ(findAssetFile("assets/settings/installed_only.ini"), (share / "settings/installed_only.ini").string());
    EXPECT_EQ(findAssetFile("mine.ini"), "mine.ini");
    EXPECT_EQ(findAssetFile("assets/settings/missing.ini"), "");
}

TEST(AssetPaths, MissingTreeNamesEveryFolderLookedIn) {
    TempDir dir;
    InstalledRun run(dir.path(), {});
    const std::vector<fs::path> installed = installedAssetFolders(fs::read_symlink("/proc/self/exe").parent_path());
    ASSERT_FALSE(installed.empty());
    std::string expected = "Game data not found; looked in " + (dir.path() / "assets/").string();
    for (const fs::path& folder : installed) expected += ", " + folder.string();
    std::string message;
    EXPECT_FALSE(chooseAssetTree(message));
    EXPECT_EQ(message, expected);
}

}  // namespace
