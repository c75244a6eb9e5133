// assetgen: writes the game's data tree (models, textures, terrain, sky, sounds) from fixed seeds.
// Usage: assetgen [resources folder, default assets/resources] [--only models,textures,terrain,sky,sounds]
#include "Sounds.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::filesystem::path root = "assets/resources";
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--only" && i + 1 < argc) only = argv[++i];
        else root = a;
    }
    auto wanted = [&](const char* part) { return only.empty() || only.find(part) != std::string::npos; };
    std::filesystem::create_directories(root);
    if (wanted("sounds")) generateSounds(root);
    std::printf("assetgen: wrote %s\n", root.string().c_str());
    return 0;
}
