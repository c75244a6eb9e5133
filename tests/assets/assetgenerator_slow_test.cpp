// The generator run into a temporary folder: it rebuilds the committed art byte for byte, and
// refuses what it cannot do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GeneratedArt.h"
#include "support/TestSupport.h"

namespace {
namespace fs = std::filesystem;

#ifdef VG_ASSETGEN
fs::path resources() { return sourceDir() / "assets" / "resources"; }

TEST(AssetGenerator, RebuildsTheCommittedArtByteForByte) {
    TempDir dir;
    std::string command = std::string("\"") + VG_ASSETGEN + "\" \"" + dir.path().string() +
                          "\" --only models,textures,terrain,sky > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const int compared = expectSameGeneratedFiles(dir.path(), resources(), {"objects", "terrain", "skybox"},
                                                  "assetgen assets/resources --only models,textures,terrain,sky");
    // 15 models, 10 far models and a middle one, 14 textures, 2 terrain images, 6 sky faces.
    EXPECT_EQ(compared, 48);
}

TEST(AssetGenerator, FailsOnAnUnknownFlagAndOnFilesItCannotWrite) {
    TempDir dir;
    const std::string generator = std::string("\"") + VG_ASSETGEN + "\" ";
    auto exitStatus = [](const std::string& command) {
        const int raw = std::system((command + " > /dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // A mistyped flag is refused instead of becoming the output folder.
    EXPECT_EQ(exitStatus("cd \"" + dir.path().string() + "\" && " + generator + "--onyl terrain"), 1);
    EXPECT_FALSE(fs::exists(dir.path() / "--onyl"));
    // "terrain" is a file, so neither terrain picture can be written.
    dir.write("out/terrain", "not a folder");
    EXPECT_EQ(exitStatus(generator + "\"" + (dir.path() / "out").string() + "\" --only terrain"), 1);
}
#endif

}  // namespace
