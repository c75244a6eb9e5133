/*
 * Turns planned placements into scene objects through the asset manager, one object per placement,
 * in the plan's order. The generators only append, so objects already in the list keep their
 * indices.
 */
#include "world/SceneGenerator.h"

#include "core/Console.h"
#include "core/RandomSeed.h"
#include "world/AssetManager.h"
#include "world/ScenePlan.h"
#include "world/Terrain.h"

void generateBrickWalls(AssetManager& assets, std::vector<SceneObject>& objects) {
    const std::vector<Placement> walls = brickWallPlacements();
    // One reservation for the final size spares the loop repeated reallocation, which would move
    // the objects already held.
    objects.reserve(objects.size() + walls.size());
    for (const Placement& wall : walls) objects.push_back(assets.createObject(wall.kind, wall.modelMatrix()));
    logOut("Generated " + std::to_string(walls.size()) + " brick wall segments around the map");
}

StreetLampPositions generateScene(AssetManager& assets, std::vector<SceneObject>& objects, const Terrain* terrain,
                                  std::uint32_t seed) {
    // The whole layout is settled before the first object is created, so it depends on the seed
    // and terrain and not on the assets.
    const ScenePlan plan = planScene(seed, terrain);
    objects.reserve(objects.size() + plan.objects.size());
    for (const Placement& placement : plan.objects) {
        objects.push_back(assets.createObject(placement.kind, placement.modelMatrix()));
    }
    return {plan.lampPositionA, plan.lampPositionB};
}

StreetLampPositions generateScene(AssetManager& assets, std::vector<SceneObject>& objects, const Terrain* terrain) {
    return generateScene(assets, objects, terrain, randomSeed("scene"));
}
