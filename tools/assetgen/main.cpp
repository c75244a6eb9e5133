// assetgen: writes the game's data tree (models, textures, terrain, sky, sounds, HUD font and pictures) from fixed seeds.
// Usage: assetgen [resources folder, default assets/resources] [--only models,textures,terrain,sky,sounds,hud,icons]
//        [--preview folder]   (also writes contact sheets of the textures and models there, for looking at)
#include "HudScreens.h"
#include "IconArt.h"
#include "NightSky.h"
#include "ObjectAssets.h"
#include "Preview.h"
#include "Sounds.h"
#include "TerrainMaps.h"
#include "WriteFailures.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
int usageError(const std::string& line) {
    std::fprintf(stderr, "assetgen: %s\n", line.c_str());
    std::fprintf(stderr, "usage: assetgen [resources folder] [--only models,textures,terrain,sky,sounds,hud,icons] [--preview folder]\n");
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = "assets/resources";
    std::filesystem::path preview;
    std::string only;
    bool rootGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--only" || a == "--preview") {
            if (i + 1 >= argc) return usageError("missing value for " + a);
            if (a == "--only") only = argv[++i];
            else preview = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            // A mistyped flag must not become the output folder.
            return usageError("unknown option " + a);
        } else if (rootGiven) {
            return usageError("more than one resources folder: " + root.string() + " and " + a);
        } else {
            root = a;
            rootGiven = true;
        }
    }
    auto wanted = [&](const char* part) { return only.empty() || only.find(part) != std::string::npos; };
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) return usageError("cannot create " + root.string() + ": " + error.message());
    if (wanted("models") || wanted("textures")) generateObjects(root, wanted("models"), wanted("textures"));
    if (wanted("terrain")) generateTerrain(root);
    if (wanted("sky")) generateSky(root);
    if (wanted("sounds")) generateSounds(root);
    if (wanted("hud") && !generateHud(root)) return 1;
    if (wanted("icons") && !generateIcons(root)) return 1;
    if (!preview.empty()) writePreviews(root, preview);
    if (writeFailures() > 0) {
        std::fprintf(stderr, "assetgen: %d files could not be written below %s\n", writeFailures(), root.string().c_str());
        return 1;
    }
    std::printf("assetgen: wrote %s\n", root.string().c_str());
    return 0;
}
