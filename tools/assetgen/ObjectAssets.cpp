/*
 * Pairs each file-backed object kind with the functions that make its mesh and texture, and writes
 * the results as OBJ and PNG files under objects/. The catalogue is joined by position: row i of
 * the maker table takes its file names from row i of the shared file table. Generation walks that
 * catalogue for the full models, then two separate tables for the far and middle models, one after
 * another on the calling thread. Textures come last, each painted and written on its own thread,
 * and the call returns once all of them are done.
 */
#include "ObjectAssets.h"
#include "WriteFailures.h"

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
#include "world/ObjectKindFiles.h"

#include <iterator>

// Built on the first call and not changed afterwards, so references to its entries stay valid for
// the rest of the run; the texture threads rely on this.
const std::vector<ObjectAsset>& objectAssets() {
    struct Makers {
        std::function<Mesh()> mesh;
        std::function<Image()> texture;
    };
    // In the order of the game's object kinds, as the shared file table lists them.
    static const Makers makers[] = {
        {makeTreeMesh, makeTreeTexture},
        {makeBush1Mesh, makeBush1Texture},
        {makeBush2Mesh, makeBush2Texture},
        {makeFlowerMesh, makeFlowerTexture},
        {makeGrass1Mesh, makeGrass1Texture},
        {makeGrass2Mesh, makeGrass2Texture},
        {makeRock1Mesh, makeRock1Texture},
        {makeRock2Mesh, makeRock2Texture},
        {makePebblesMesh, makePebblesTexture},
        {makeHouseMesh, makeHouseTexture},
        {makePowerPlantMesh, makePowerPlantTexture},
        {makeGloamerMesh, makeGloamerTexture},
        {makeKeyMesh, makeKeyTexture},
        {makeStreetLampMesh, makeStreetLampTexture},
        {makeStreetLamp2Mesh, nullptr},
    };
    // Checks only the counts. Two swapped rows still compile and would write one kind's mesh under
    // another's file name.
    static_assert(std::size(makers) == std::size(objectKindFiles), "one maker pair per file-backed kind");
    static const std::vector<ObjectAsset> assets = [] {
        std::vector<ObjectAsset> list;
        for (std::size_t i = 0; i < std::size(makers); ++i)
            list.push_back({objectKindFiles[i].model, objectKindFiles[i].texture, makers[i].mesh, makers[i].texture});
        return list;
    }();
    return assets;
}

void generateObjects(const std::filesystem::path& root, bool models, bool textures) {
    std::filesystem::path dir = root / "objects";
    for (const ObjectAsset& a : objectAssets()) {
        if (models) {
            Mesh mesh = a.makeMesh();
            if (!writeObj(mesh, dir / a.model, a.model)) cannotWrite(a.model);
        }
    }
    // The far and middle models, in the shared tables' order; they use their kind's texture.
    static const std::function<Mesh()> farMakers[] = {makeTreeFarMesh,    makeBush1FarMesh,  makeBush2FarMesh,
                                                      makeFlowerFarMesh,  makeGrass1FarMesh, makeGrass2FarMesh,
                                                      makeRock1FarMesh,   makeRock2FarMesh,  makePebblesFarMesh,
                                                      makeGloamerFarMesh};
    // Positions here differ from the catalogue's, since kinds without a far model are left out:
    // the gloamer is entry 9 here but 11 there.
    static_assert(std::size(farMakers) == std::size(farModelFiles), "one maker per far model");
    static const std::function<Mesh()> midMakers[] = {makeTreeMidMesh};
    static_assert(std::size(midMakers) == std::size(midModelFiles), "one maker per middle model");
    auto writeLevel = [&dir](const std::function<Mesh()>& make, const char* model) {
        if (!writeObj(make(), dir / model, model)) cannotWrite(model);
    };
    // `models` sits in the loop condition, so a textures-only run makes no far or middle meshes.
    for (std::size_t i = 0; models && i < std::size(farMakers); ++i) writeLevel(farMakers[i], farModelFiles[i].model);
    for (std::size_t i = 0; models && i < std::size(midMakers); ++i) writeLevel(midMakers[i], midModelFiles[i].model);
    if (!textures) return;
    // Textures are independent and the slow part: paint them side by side on the machine's cores.
    std::filesystem::create_directories(dir);
    std::vector<std::thread> workers;
    // An entry with an empty maker starts no thread, so no file is written twice for a shared
    // texture.
    for (const ObjectAsset& a : objectAssets())
        if (a.makeTexture)
            workers.emplace_back([&dir, &a] {
                if (!a.makeTexture().writePng(dir / a.texture))
                    cannotWrite(a.texture);
            });
    // The workers hold references to the local `dir`, and destroying a joinable thread ends the
    // program, so every one is joined before returning.
    for (std::thread& w : workers) w.join();
}
