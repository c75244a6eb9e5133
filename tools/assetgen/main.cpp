// assetgen: writes the game's data tree (models, textures, terrain, sky, sounds, HUD font and pictures) from fixed seeds.
// Usage: assetgen [resources folder, default assets/resources] [--only models,textures,terrain,sky,sounds,hud]
//        [--preview folder]   (also writes contact sheets of the textures and models there, for looking at)
#include "HudScreens.h"
#include "NightSky.h"
#include "ObjectAssets.h"
#include "Preview.h"
#include "Sounds.h"
#include "TerrainMaps.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::filesystem::path root = "assets/resources";
    std::filesystem::path preview;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--preview" && i + 1 < argc) preview = argv[++i];
        else root = a;
    }
    auto wanted = [&](const char* part) { return only.empty() || only.find(part) != std::string::npos; };
    std::filesystem::create_directories(root);
    if (wanted("models") || wanted("textures")) generateObjects(root, wanted("models"), wanted("textures"));
    if (wanted("terrain")) generateTerrain(root);
    if (wanted("sky")) generateSky(root);
    if (wanted("sounds")) generateSounds(root);
    if (wanted("hud") && !generateHud(root)) return 1;
    if (!preview.empty()) writePreviews(root, preview);
    std::printf("assetgen: wrote %s\n", root.string().c_str());
    return 0;
}
