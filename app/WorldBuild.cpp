#include "app/WorldBuild.h"

#include "app/AppContext.h"
#include "physics/CollisionScene.h"
#include "physics/PhysicsWorld.h"
#include "physics/WorldColliders.h"
#include "world/SceneGenerator.h"
#include "world/ScenePlan.h"
#include "world/SceneObject.h"

void buildWalls(AppContext& app) {
    if (gScene && !app.objectColliders.empty()) gScene->releaseActors(app.objectColliders);
    app.objectColliders.clear();
    app.sceneObjects.clear();
    generateBrickWalls(*app.assets, app.sceneObjects);
}

void buildLandscape(AppContext& app, std::uint32_t sceneSeed) {
    const StreetLampPositions lamps = generateScene(*app.assets, app.sceneObjects, app.terrain.get(), sceneSeed);
    app.lights.lampPositionA = lamps.a;
    app.lights.lampPositionB = lamps.b;
    app.lights.streetLampL = makeStreetLampLight();
    // The Gloamer at its start on the ground; without it the game runs on, with nothing to fear.
    // The last game's Gloamer (and its script) goes first.
    app.gloamer.reset();
    app.gloamer = createGloamer(*app.assets, gloamerStartPosition(app.terrain.get()));
    app.objectColliders.reserve(app.sceneObjects.size());
    for (const SceneObject& object : app.sceneObjects)
        if (StaticActor* collider = createObjectCollider(object)) app.objectColliders.push_back(collider);
    app.cullingGrid.build(app.sceneObjects);
}
