/*
 * Loads a small made-up asset set through AssetManager in a real but hidden OpenGL context, then
 * checks what it holds, prints and builds. The fixture writes the files into a temporary folder
 * and makes that the working directory, because the asset paths are relative. Tests then call
 * init, and go on to createObject or to the scene generators, which fill the shared object list.
 * Console output is captured around the step under test and compared line by line, so changed
 * wording or an extra message fails a test.
 */
#include <algorithm>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "WorldFixtures.h"
#include "render/GpuMesh.h"
#include "render/Material.h"
#include "render/OrvTexture.h"
#include "render/SceneLights.h"
#include "render/Shader.h"
#include "support/TestSupport.h"
#include "world/AssetManager.h"
#include "world/ObjectKindFiles.h"
#include "world/SceneGenerator.h"
#include "world/ScenePlan.h"
#include "world/SceneObject.h"

namespace {

// A working folder holding assets/resources/objects with one small triangle per kind
// (its second corner at x = kind + 1, so each kind's file is recognisable) and its texture.
class AssetFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body, but TearDown still runs, with previous left
        // empty.
        ASSERT_TRUE(window.ok()) << "no GL 4.1 context";
        const auto objects = dir.path() / "assets/resources/objects";
        // Kind 15, the brick wall, gets no model file here, yet the tests expect a sixteenth
        // geometry for it.
        for (int kind = 0; kind < 15; ++kind) {
            dir.write(std::string("assets/resources/objects/") + objectKindFiles[kind].model,
                      "v 0 0 0\nv " + std::to_string(kind + 1) + " 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                      "vn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n");
            writeColourPng(objects / objectKindFiles[kind].texture, 4, 4, 200, 100, 50);
        }
        // Far models: the second corner at x = 50; middle models: at x = 30.
        for (const DetailModelFile& far : farModelFiles)
            dir.write(std::string("assets/resources/objects/") + far.model,
                      "v 0 0 0\nv 50 0 0\nv 0 1 0\nf 1 2 3\n");
        // Faces in the far and middle models name positions only, without texture coordinates or
        // normals, so the loader has to accept that form too.
        for (const DetailModelFile& mid : midModelFiles)
            dir.write(std::string("assets/resources/objects/") + mid.model,
                      "v 0 0 0\nv 30 0 0\nv 0 1 0\nf 1 2 3\n");
        // Saved before the switch, since TearDown needs it to leave the folder before dir removes
        // it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override {
        // Empty means SetUp stopped before changing folder, so there is nothing to go back to.
        if (!previous.empty()) std::filesystem::current_path(previous);
        assets.reset();
        objects.clear();
    }

    // Declared first and so destroyed last: the context outlives the assets and objects that hold
    // GL resources.
    HiddenGlWindow window;
    TempDir dir;
    std::filesystem::path previous;
    std::unique_ptr<AssetManager> assets = std::make_unique<AssetManager>();
    std::vector<SceneObject> objects;
};

TEST_F(AssetFolder, LoadsEveryKindOnceWithSeparateStreetLampMaterials) {
    ConsoleCapture console;
    ASSERT_TRUE(assets->init(std::make_shared<Shader>()));
    const auto out = console.outLines();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), "Initializing Assets...");
    EXPECT_EQ(out.back(), "Assets loaded: 16 geometries");
    EXPECT_EQ(console.err(), "");

    std::vector<int> kinds;
    for (const auto& [kind, geometry] : assets->geometries()) kinds.push_back(kind);
    // The comparison depends on order, so geometries() must iterate by ascending kind.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(assets->materials().size(), 16u);
    EXPECT_EQ(assets->textures().size(), 15u);  // the brick texture belongs to its material only
    for (int kind = 0; kind < 15; ++kind) {
        // Kind 0 must give x = 1 and kind 14 x = 15, so two swapped model files would show up
        // here.
        EXPECT_EQ(assets->geometries().at(kind).positions[1].x, kind + 1.0f) << objectKindFiles[kind].model;
        EXPECT_TRUE(assets->textures().at(kind)->isLoaded()) << objectKindFiles[kind].model;
    }
    EXPECT_EQ(assets->geometries().at(15).positions.size(), 8u);  // the 8 x 16 wall quad, both faces
    // Half of 8 is 4 and half of 16 is 8, so a corner lies sqrt(16 + 64) = sqrt(80), about 8.94,
    // from the centre.
    EXPECT_NEAR(assets->geometries().at(15).radius, std::sqrt(80.0f), 1e-4f);

    // Both lamps read street_lamp.png, yet each has its own texture and material.
    EXPECT_NE(assets->textures().at(13), assets->textures().at(14));
    EXPECT_NE(assets->materials().at(13), assets->materials().at(14));
}

TEST_F(AssetFolder, ObjectsOfAKindShareTheKindsMaterialAndUnknownKindsAreReported) {
    ASSERT_TRUE(assets->init(std::make_shared<Shader>()));
    const glm::mat4 at = Placement{ObjectKind::Tree, {3.0f, 1.0f, -2.0f}}.modelMatrix();
    const SceneObject a = assets->createObject(ObjectKind::Tree, at);
    const SceneObject b = assets->createObject(ObjectKind::Tree, glm::mat4(1.0f));
    EXPECT_EQ(a.material, b.material);
    EXPECT_EQ(a.material, assets->materials().at(0));
    ASSERT_NE(a.mesh, nullptr);
    EXPECT_EQ(a.mesh, b.mesh) << "one upload per kind";
    EXPECT_EQ(a.kind, ObjectKind::Tree);
    EXPECT_EQ(a.modelMatrix, at);
    EXPECT_EQ(a.mesh->indexCount(), 3);
    // The tree's far and middle models: each loaded from its own file, uploaded once, shared like the near one.
    EXPECT_EQ(assets->farGeometries().at(0).positions[1].x, 50.0f);
    EXPECT_EQ(assets->midGeometries().at(0).positions[1].x, 30.0f);
    ASSERT_NE(a.farMesh, nullptr);
    ASSERT_NE(a.midMesh, nullptr);
    EXPECT_EQ(a.farMesh, b.farMesh);
    EXPECT_EQ(a.midMesh, b.midMesh);
    EXPECT_NE(a.farMesh, a.mesh);
    EXPECT_NE(a.midMesh, a.mesh);
    EXPECT_NE(a.midMesh, a.farMesh);
    const SceneObject bush = assets->createObject(ObjectKind::Bush1, at);
    EXPECT_NE(bush.farMesh, nullptr);
    EXPECT_EQ(bush.midMesh, nullptr) << "a kind with a far model only";
    EXPECT_EQ(assets->createObject(ObjectKind::House, at).farMesh, nullptr) << "a kind without a far model";

    // Opened only after init, so that the error list holds nothing but the line for the unknown
    // kind.
    ConsoleCapture console;
    // 16 is the first value past the last loaded kind, 15.
    const SceneObject unknown = assets->createObject(static_cast<ObjectKind>(16), glm::mat4(1.0f));
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Asset type not found: 16"});
    EXPECT_EQ(unknown.mesh, nullptr);
}

TEST_F(AssetFolder, MissingTextureOnlyPrintsItsLineButABrokenModelStopsLoading) {
    // The relative path reaches the temporary folder because SetUp made it the working directory.
    std::filesystem::remove("assets/resources/objects/rock_02.png");
    {
        // The inner block ends this capture before the loop below opens its own.
        ConsoleCapture console;
        EXPECT_TRUE(assets->init(std::make_shared<Shader>()));
        EXPECT_EQ(console.errLines(),
                  std::vector<std::string>{"Failed to load PNG texture: assets/resources/objects/rock_02.png"});
        EXPECT_EQ(assets->geometries().size(), 16u);
        // The entry for kind 7 still exists without its image; only isLoaded() tells the
        // difference.
        EXPECT_FALSE(assets->textures().at(7)->isLoaded());
    }
    // Put back so that each case below prints one error line, the one for its broken model.
    writeColourPng("assets/resources/objects/rock_02.png", 4, 4, 200, 100, 50);
    struct Case {
        // The three cases are a missing near model, a face naming vertices 2 and 3 where only one
        // exists, and a missing far model.
        const char* model;
        const char* text;  // nullptr: the file is missing
    } cases[] = {{"house.obj", nullptr}, {"key.obj", "v 0 0 0\nf 1 2 3\n"}, {"tree_01_far.obj", nullptr}};
    for (const Case& c : cases) {
        const std::string path = std::string("assets/resources/objects/") + c.model;
        std::filesystem::remove(path);
        if (c.text) dir.write(path, c.text);
        // A new manager for each case, as the fixture's own has already loaded.
        AssetManager broken;
        ConsoleCapture console;
        EXPECT_FALSE(broken.init(std::make_shared<Shader>())) << c.model;
        const auto err = console.errLines();
        ASSERT_EQ(err.size(), 1u) << c.model;
        EXPECT_NE(err.front().find(c.model), std::string::npos) << err.front();
        // The closing "Assets loaded" line must not appear after a failure.
        EXPECT_EQ(console.outLines(), std::vector<std::string>{"Initializing Assets..."});
        // Makes the model valid again, so the next case fails on its own file alone.
        dir.write(path, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    }
}

TEST_F(AssetFolder, GenerationBuildsWallsThenTheSeededLandscape) {
    ASSERT_TRUE(assets->init(std::make_shared<Shader>()));
    ConsoleCapture console;
    // Walls go in first: the loop below expects them at indices 0 to 99 and the landscape from 100
    // on.
    generateBrickWalls(*assets, objects);
    const StreetLampPositions lamps = generateScene(*assets, objects, nullptr, 77u);
    EXPECT_EQ(console.outLines(), std::vector<std::string>{"Generated 100 brick wall segments around the map"});
    EXPECT_EQ(console.err(), "");

    ASSERT_EQ(objects.size(), 9212u);
    const auto walls = brickWallPlacements();
    // Planned again with the same seed and null argument as generateScene, so the two lists can be
    // compared one to one.
    const ScenePlan plan = planScene(77u, nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Index 99 is the last wall, 100 maps to plan.objects[0] and 9211, the last, to
        // plan.objects[9111].
        const Placement& p = i < 100 ? walls[i] : plan.objects[i - 100];
        ASSERT_EQ(objects[i].kind, p.kind) << i;
        ASSERT_EQ(objects[i].modelMatrix, p.modelMatrix()) << i;
    }
    EXPECT_EQ(objects[100].kind, ObjectKind::House);
    EXPECT_EQ(lamps.a, glm::vec3(25.0f, -1.0f, -10.0f));
    EXPECT_EQ(lamps.b, glm::vec3(-45.0f, -1.0f, 60.0f));
    // The Gloamer is not part of the list; its start is known for the gameplay step.
    EXPECT_TRUE(std::none_of(objects.begin(), objects.end(),
                             [](const SceneObject& o) { return o.kind == ObjectKind::Gloamer; }));
    EXPECT_EQ(gloamerStartPosition(nullptr), glm::vec3(30.0f, -1.0f, 30.0f));
}

}  // namespace
