#include "world/SceneGenerator.h"

#include "core/Console.h"
#include "app/GameState.h"
#include "core/RandomSeed.h"
#include "render/SceneLights.h"
#include "world/AssetManager.h"
#include "world/ScenePlan.h"
#include "world/Terrain.h"

void generateBrickWalls(AssetManager& assets, std::vector<SceneObject>& objects) {
    const std::vector<Placement> walls = brickWallPlacements();
    objects.reserve(objects.size() + walls.size());
    for (const Placement& wall : walls) objects.push_back(assets.createObject(wall.kind, wall.modelMatrix()));
    logOut("Generated " + std::to_string(walls.size()) + " brick wall segments around the map");
}

void generateScene(AssetManager& assets, std::vector<SceneObject>& objects, const Terrain* terrain,
                   std::uint32_t seed) {
    const ScenePlan plan = planScene(seed, terrain);
    objects.reserve(objects.size() + plan.objects.size());
    for (const Placement& placement : plan.objects) {
        objects.push_back(assets.createObject(placement.kind, placement.modelMatrix()));
    }
    lampPositionA = plan.lampPositionA;
    lampPositionB = plan.lampPositionB;
    streetLampLight = makeStreetLampLight();
}

void generateScene(AssetManager& assets, std::vector<SceneObject>& objects) {
    generateScene(assets, objects, gTerrain, randomSeed("scene"));
}
