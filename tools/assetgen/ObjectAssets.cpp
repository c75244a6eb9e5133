#include "ObjectAssets.h"

#include <cstdio>
#include <thread>

#include "GloamerModel.h"
#include "HouseModel.h"
#include "KeyModel.h"
#include "LampModels.h"
#include "ObjFile.h"
#include "PlantModels.h"
#include "PowerPlantModel.h"
#include "RockModels.h"
#include "TreeModel.h"

const std::vector<ObjectAsset>& objectAssets() {
    static const std::vector<ObjectAsset> assets{
        {"tree_01.obj", "tree_01.png", makeTreeMesh, makeTreeTexture},
        {"bush_01.obj", "bush_01.png", makeBush1Mesh, makeBush1Texture},
        {"bush_02.obj", "bush_02.png", makeBush2Mesh, makeBush2Texture},
        {"flower_01.obj", "flower_01.png", makeFlowerMesh, makeFlowerTexture},
        {"grass_01.obj", "grass_01.png", makeGrass1Mesh, makeGrass1Texture},
        {"grass_02.obj", "grass_02.png", makeGrass2Mesh, makeGrass2Texture},
        {"rock_01.obj", "rock_01.png", makeRock1Mesh, makeRock1Texture},
        {"rock_02.obj", "rock_02.png", makeRock2Mesh, makeRock2Texture},
        {"pebbles_01.obj", "pebbles_01.png", makePebblesMesh, makePebblesTexture},
        {"house.obj", "house.png", makeHouseMesh, makeHouseTexture},
        {"power_plant.obj", "power_plant.png", makePowerPlantMesh, makePowerPlantTexture},
        {"gloamer_2.obj", "gloamer_2.png", makeGloamerMesh, makeGloamerTexture},
        {"key.obj", "key.png", makeKeyMesh, makeKeyTexture},
        {"street_lamp.obj", "street_lamp.png", makeStreetLampMesh, makeStreetLampTexture},
        {"street_lamp_2.obj", "street_lamp.png", makeStreetLamp2Mesh, nullptr},
    };
    return assets;
}

void generateObjects(const std::filesystem::path& root, bool models, bool textures) {
    std::filesystem::path dir = root / "objects";
    for (const ObjectAsset& a : objectAssets()) {
        if (models) {
            Mesh mesh = a.makeMesh();
            if (!writeObj(mesh, dir / a.model, a.model)) std::fprintf(stderr, "assetgen: cannot write %s\n", a.model.c_str());
        }
    }
    if (!textures) return;
    // Textures are independent and the slow part: paint them side by side on the machine's cores.
    std::filesystem::create_directories(dir);
    std::vector<std::thread> workers;
    for (const ObjectAsset& a : objectAssets())
        if (a.makeTexture)
            workers.emplace_back([&dir, &a] {
                if (!a.makeTexture().writePng(dir / a.texture))
                    std::fprintf(stderr, "assetgen: cannot write %s\n", a.texture.c_str());
            });
    for (std::thread& w : workers) w.join();
}
