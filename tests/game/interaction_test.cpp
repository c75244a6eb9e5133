#include "game/GameProgress.h"
#include "game/HudMessage.h"
#include "game/Interaction.h"
#include "game/Inventory.h"
#include "game/TargetPicking.h"

#include "app/GameState.h"
#include "app/RuntimeFlags.h"
#include "render/SceneLights.h"
#include "render/gl.h"
#include "support/TestSupport.h"
#include "world/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A GL-free object with a bounding sphere of the given radius at the given centre.
SceneObject objectAt(const glm::vec3& center, float radius, ObjectKind kind = ObjectKind::Rock1) {
    return SceneObject(glm::vec3(0.0f), radius, glm::translate(glm::mat4(1.0f), center), kind);
}

const glm::vec3 kOrigin{0, 0, 0};
const glm::vec3 kForward{0, 0, -1};

TEST(GameProgressTest, AllDoneOnlyWithEveryObjectiveInAnyOrder) {
    GameProgress progress;
    progress.complete(Objective::HouseEntered);
    progress.complete(Objective::PowerActivated);
    EXPECT_FALSE(progress.allDone());
    EXPECT_TRUE(progress.isDone(Objective::HouseEntered));
    progress.complete(Objective::KeyFound);
    EXPECT_TRUE(progress.allDone());
    progress.reset();
    EXPECT_FALSE(progress.isDone(Objective::KeyFound));
    EXPECT_FALSE(progress.allDone());
}

TEST(InventoryTest, CountsPerKindUntilCleared) {
    Inventory inventory;
    EXPECT_FALSE(inventory.has(ObjectKind::Key));
    inventory.add(ObjectKind::Key);
    inventory.add(ObjectKind::Key);
    EXPECT_TRUE(inventory.has(ObjectKind::Key));
    EXPECT_EQ(inventory.items().at(ObjectKind::Key), 2);
    EXPECT_FALSE(inventory.has(ObjectKind::Tree));
    inventory.clear();
    EXPECT_FALSE(inventory.has(ObjectKind::Key));
    EXPECT_TRUE(inventory.items().empty());
}

TEST(CanInteractTest, FollowsTheObjectiveOrder) {
    struct Case {
        ObjectKind kind;
        bool key, power, house;
        bool expected;
    };
    const Case cases[] = {
        {ObjectKind::Key, false, false, false, true},
        {ObjectKind::Gloamer, false, false, false, true},
        {ObjectKind::PowerPlant, false, false, false, false},
        {ObjectKind::PowerPlant, true, false, false, true},
        {ObjectKind::PowerPlant, true, true, false, false},
        {ObjectKind::House, true, false, false, false},
        {ObjectKind::House, false, true, false, false},
        {ObjectKind::House, true, true, false, true},
        {ObjectKind::House, true, true, true, false},
        {ObjectKind::Tree, true, true, false, false},
        {ObjectKind::StreetLamp, true, true, false, false},
        {static_cast<ObjectKind>(42), true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(objectKindName(c.kind) + " key=" + std::to_string(c.key) + " power=" + std::to_string(c.power) +
                     " house=" + std::to_string(c.house));
        Inventory inventory;
        GameProgress progress;
        if (c.key) inventory.add(ObjectKind::Key);
        if (c.power) progress.complete(Objective::PowerActivated);
        if (c.house) progress.complete(Objective::HouseEntered);
        EXPECT_EQ(canInteract(c.kind, inventory, progress), c.expected);
    }
}

TEST(PickTargetTest, NearestCoreHitWithinReach) {
    struct Case {
        const char* name;
        std::vector<SceneObject> objects;
        std::int32_t expected;
    };
    std::vector<Case> cases;
    cases.push_back({"straight ahead", {objectAt({0, 0, -5}, 1)}, 0});
    cases.push_back({"behind the camera", {objectAt({0, 0, 5}, 1)}, -1});
    cases.push_back({"nearer of two, whatever the list order", {objectAt({0, 0, -6}, 1), objectAt({0, 0, -3}, 1)}, 1});
    cases.push_back({"equal distances keep the earlier", {objectAt({0, 0, -4}, 1), objectAt({0, 0, -4}, 1)}, 0});
    // The core sphere is 0.6 of the bounding radius: 0.9 to the side misses radius 1.4 (core 0.84).
    cases.push_back({"edge outside the core", {objectAt({0.9f, 0, -4}, 1.4f)}, -1});
    cases.push_back({"inside the core", {objectAt({0.8f, 0, -4}, 1.4f)}, 0});
    // Camera inside the core sphere: the exit distance (0.6 * 10 + 1 = 7) is used.
    cases.push_back({"camera inside the sphere", {objectAt({0, 0, -1}, 10)}, 0});
    // Points on the ray (radius 0) give exact distances: 8.0 is already out of reach.
    cases.push_back({"just in reach", {objectAt({0, 0, -7.99f}, 0)}, 0});
    cases.push_back({"at the 8.0 limit", {objectAt({0, 0, -8.0f}, 0)}, -1});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickTarget(kOrigin, kForward, c.objects, 8.0f), c.expected);
    }
}

TEST(PickTargetTest, CulledObjectsAndEmptyListsGiveNoTarget) {
    std::vector<SceneObject> objects{objectAt({0, 0, -3}, 1), objectAt({0, 0, -6}, 1)};
    objects[0].visible = false;
    EXPECT_EQ(pickTarget(kOrigin, kForward, objects, 8.0f), 1);
    objects[1].visible = false;
    EXPECT_EQ(pickTarget(kOrigin, kForward, objects, 8.0f), -1);
    EXPECT_EQ(pickTarget(kOrigin, kForward, {}, 8.0f), -1);
}

// Drives the real handler through its globals: scene list, inventory, progress, flags.
struct Clicks : ::testing::Test {
    Inventory inventory;
    GameProgress progress;

    void SetUp() override {
        sceneObjects.clear();
        sceneObjects.push_back(objectAt({0, 0, -3}, 1, ObjectKind::Tree));
        sceneObjects.push_back(objectAt({5, 1, 5}, 2, ObjectKind::PowerPlant));
        sceneObjects.push_back(objectAt({-5, 2, 5}, 1, ObjectKind::Key));
        sceneObjects.push_back(objectAt({9, 3, 9}, 8, ObjectKind::House));
        sceneObjects.push_back(objectAt({1, 1, 1}, 1, ObjectKind::Rock2));
        gInventory = &inventory;
        gGameProgress = &progress;
        gameState = GameState::Playing;
        flags = RuntimeFlags{};
        streetLampLight = makeStreetLampLight();
        hudMessage.clear();
        hudMessageTimer = 0.0f;
        pickupLightTimer = 0.0f;
        pickupLightPosition = glm::vec3(0.0f);
    }
    void TearDown() override {
        sceneObjects.clear();
        gInventory = nullptr;
        gGameProgress = nullptr;
        gameState = GameState::Loading;
        flags = RuntimeFlags{};
    }
    void clickOn(ObjectKind kind) {
        flags.targetIndex = -1;
        for (std::size_t i = 0; i < sceneObjects.size(); ++i)
            if (sceneObjects[i].kind == kind) flags.targetIndex = static_cast<std::int32_t>(i);
        onMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
        onMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    }
    bool nothingHappened() const {
        return hudMessage.empty() && pickupLightTimer == 0.0f && !progress.isDone(Objective::KeyFound) &&
               !progress.isDone(Objective::PowerActivated) && !progress.isDone(Objective::HouseEntered);
    }
};

TEST_F(Clicks, ObjectivesCompleteOnlyInOrder) {
    EXPECT_FALSE(canInteractNow(ObjectKind::PowerPlant));
    clickOn(ObjectKind::PowerPlant);
    clickOn(ObjectKind::House);
    clickOn(ObjectKind::Tree);
    EXPECT_TRUE(nothingHappened());

    clickOn(ObjectKind::Key);
    EXPECT_TRUE(canInteractNow(ObjectKind::PowerPlant));
    EXPECT_TRUE(progress.isDone(Objective::KeyFound));
    EXPECT_TRUE(inventory.has(ObjectKind::Key));
    EXPECT_EQ(hudMessage, "Picked up: Key");
    EXPECT_EQ(hudMessageTimer, 2.0f);
    EXPECT_EQ(pickupLightTimer, 0.5f);
    EXPECT_EQ(pickupLightPosition, glm::vec3(-5, 2, 5));

    clickOn(ObjectKind::House);
    EXPECT_FALSE(progress.isDone(Objective::HouseEntered));
    EXPECT_EQ(hudMessage, "Picked up: Key");

    hudMessageTimer = 0.0f;
    EXPECT_FALSE(streetLampLight.enabled);
    clickOn(ObjectKind::PowerPlant);
    EXPECT_TRUE(progress.isDone(Objective::PowerActivated));
    EXPECT_TRUE(streetLampLight.enabled);
    EXPECT_EQ(hudMessage, "Power activated!");
    EXPECT_EQ(hudMessageTimer, 2.0f);
    EXPECT_EQ(pickupLightPosition, glm::vec3(5, 1, 5));

    clickOn(ObjectKind::House);
    EXPECT_TRUE(progress.allDone());
    EXPECT_EQ(hudMessage, "Entered house!");
    // Entering keeps the key, and the buildings stay in the scene.
    EXPECT_TRUE(inventory.has(ObjectKind::Key));
    EXPECT_EQ(sceneObjects.size(), 4u);

    hudMessage.clear();
    pickupLightTimer = 0.0f;
    clickOn(ObjectKind::House);
    EXPECT_TRUE(hudMessage.empty());
    EXPECT_EQ(pickupLightTimer, 0.0f);
}

TEST_F(Clicks, PickingUpTheKeyShiftsLaterObjectsDown) {
    clickOn(ObjectKind::Key);
    EXPECT_EQ(flags.targetIndex, -1);
    ASSERT_EQ(sceneObjects.size(), 4u);
    EXPECT_EQ(sceneObjects[0].kind, ObjectKind::Tree);
    EXPECT_EQ(sceneObjects[1].kind, ObjectKind::PowerPlant);
    EXPECT_EQ(sceneObjects[2].kind, ObjectKind::House);
    EXPECT_EQ(sceneObjects[3].kind, ObjectKind::Rock2);
}

TEST_F(Clicks, ButtonFlagsOnlyChangeWhilePlaying) {
    onMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    onMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_TRUE(flags.rightMouseDown);
    EXPECT_TRUE(flags.leftMouseDown);
    for (GameState state : {GameState::Loading, GameState::StartScreen, GameState::Ended}) {
        gameState = state;
        onMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE);
        onMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
        EXPECT_TRUE(flags.rightMouseDown);
        EXPECT_TRUE(flags.leftMouseDown);
    }
    gameState = GameState::Playing;
    onMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE);
    EXPECT_FALSE(flags.rightMouseDown);
}

TEST_F(Clicks, ClicksOutsidePlayOrOnStaleTargetsDoNothing) {
    struct Case {
        const char* name;
        GameState state;
        int button;
        std::int32_t target;
    };
    const Case cases[] = {
        {"start screen", GameState::StartScreen, GLFW_MOUSE_BUTTON_LEFT, 2},
        {"ended", GameState::Ended, GLFW_MOUSE_BUTTON_LEFT, 2},
        {"right button", GameState::Playing, GLFW_MOUSE_BUTTON_RIGHT, 2},
        {"no target", GameState::Playing, GLFW_MOUSE_BUTTON_LEFT, -1},
        {"index past the list", GameState::Playing, GLFW_MOUSE_BUTTON_LEFT, 5},
    };
    // Before start-up has made the inventory and progress, nothing can be used.
    gInventory = nullptr;
    EXPECT_FALSE(canInteractNow(ObjectKind::Key));
    clickOn(ObjectKind::Key);
    EXPECT_TRUE(nothingHappened());
    gInventory = &inventory;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameState = c.state;
        flags.targetIndex = c.target;
        onMouseButton(c.button, GLFW_PRESS);
        EXPECT_TRUE(nothingHappened());
        EXPECT_EQ(sceneObjects.size(), 5u);
    }
}

}  // namespace
