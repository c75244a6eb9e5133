/*
 * Checks the rules for aiming at and using scene objects, from the parts up to whole clicks. The
 * first tests take GameProgress, Inventory, canInteract and pickTarget on their own, mostly
 * through tables of cases. The Clicks fixture then joins them: it sets a target index in a
 * GameSession, clicks, and reads the outcome back from the session's inventory, progress and HUD
 * message. Its tests share one object list per test, so a click that removes an object changes the
 * indices that later clicks see.
 */
#include "game/GameProgress.h"
#include "game/GameSession.h"
#include "game/Interaction.h"
#include "game/Inventory.h"
#include "game/TargetPicking.h"

#include "support/TestSupport.h"
#include "world/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A GL-free object with a bounding sphere of the given radius at the given centre.
SceneObject objectAt(const glm::vec3& center, float radius, ObjectKind kind = ObjectKind::Rock1) {
    // The sphere's local centre stays at the origin and the translation alone places it, so the
    // radius given is also the world radius.
    return SceneObject(glm::vec3(0.0f), radius, glm::translate(glm::mat4(1.0f), center), kind);
}

const glm::vec3 kOrigin{0, 0, 0};
// The camera looks down negative z: an object at z = -5 is ahead, one at z = 5 is behind.
const glm::vec3 kForward{0, 0, -1};

// The objectives are completed here in the reverse of the game's order, and GameProgress accepts
// that. The order is enforced by canInteract, not by this class.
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
    // Two adds of the same kind raise one entry to 2 instead of making two entries.
    EXPECT_EQ(inventory.items().at(ObjectKind::Key), 2);
    EXPECT_FALSE(inventory.has(ObjectKind::Tree));
    inventory.clear();
    EXPECT_FALSE(inventory.has(ObjectKind::Key));
    // Clearing must drop the entries themselves; a count left at 0 would satisfy has() but fail
    // here.
    EXPECT_TRUE(inventory.items().empty());
}

TEST(CanInteractTest, FollowsTheObjectiveOrder) {
    struct Case {
        ObjectKind kind;
        bool key, power, house;
        bool expected;
    };
    // The plant needs the key and power still off; the house needs both the key and power, and
    // must not have been entered yet. The row with power but no key shows that the house tests the
    // key separately, although in play power comes after it. The last row uses a kind made from
    // the raw number 42, which must be refused like scenery.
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
        // The key goes into the inventory but KeyFound is not completed, so the plant's answer
        // rests on what is carried and not on that objective.
        if (c.key) inventory.add(ObjectKind::Key);
        if (c.power) progress.complete(Objective::PowerActivated);
        if (c.house) progress.complete(Objective::HouseEntered);
        EXPECT_EQ(canInteract(c.kind, inventory, progress), c.expected);
    }
}

TEST(PickTargetTest, NearestCoreHitWithinReach) {
    // The expected value is an index into the case's own object list, with -1 for no target.
    struct Case {
        const char* name;
        std::vector<SceneObject> objects;
        std::int32_t expected;
    };
    std::vector<Case> cases;
    cases.push_back({"straight ahead", {objectAt({0, 0, -5}, 1)}, 0});
    cases.push_back({"behind the camera", {objectAt({0, 0, 5}, 1)}, -1});
    // With cores of 0.6, the ray enters the spheres at 5.4 and 2.4, so index 1 wins although it is
    // listed second.
    cases.push_back({"nearer of two, whatever the list order", {objectAt({0, 0, -6}, 1), objectAt({0, 0, -3}, 1)}, 1});
    cases.push_back({"equal distances keep the earlier", {objectAt({0, 0, -4}, 1), objectAt({0, 0, -4}, 1)}, 0});
    // The core sphere is 0.6 of the bounding radius: 0.9 to the side misses radius 1.4 (core 0.84).
    cases.push_back({"edge outside the core", {objectAt({0.9f, 0, -4}, 1.4f)}, -1});
    // Here 0.8 to the side is within the core of 0.84, so the ray just clips it, at a distance of
    // about 3.74.
    cases.push_back({"inside the core", {objectAt({0.8f, 0, -4}, 1.4f)}, 0});
    // Camera inside the core sphere: the exit distance (0.6 * 10 + 1 = 7) is used.
    cases.push_back({"camera inside the sphere", {objectAt({0, 0, -1}, 10)}, 0});
    // Points on the ray (radius 0) give exact distances: 8.0 is already out of reach.
    cases.push_back({"just in reach", {objectAt({0, 0, -7.99f}, 0)}, 0});
    // The limit is exclusive: a hit counts when its distance is below the reach, not equal to it.
    cases.push_back({"at the 8.0 limit", {objectAt({0, 0, -8.0f}, 0)}, -1});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickTarget(kOrigin, kForward, c.objects, 8.0f), c.expected);
    }
}

TEST(PickTargetTest, CulledObjectsAndEmptyListsGiveNoTarget) {
    std::vector<SceneObject> objects{objectAt({0, 0, -3}, 1), objectAt({0, 0, -6}, 1)};
    objects[0].visible = false;
    // A hidden object is skipped but keeps its place in the numbering: the result is 1, the index
    // in the full list, not 0 among the visible ones.
    EXPECT_EQ(pickTarget(kOrigin, kForward, objects, 8.0f), 1);
    objects[1].visible = false;
    EXPECT_EQ(pickTarget(kOrigin, kForward, objects, 8.0f), -1);
    EXPECT_EQ(pickTarget(kOrigin, kForward, {}, 8.0f), -1);
}

// Clicks through a game session on a small scene with its own inventory and progress.
struct Clicks : ::testing::Test {
    std::vector<SceneObject> objects;
    // Must stay declared before the references below, since members are initialised in declaration
    // order and these bind to parts of the session.
    GameSession session;
    Inventory& inventory = session.inventory;
    // Creates the session's progress and binds to it in one expression. The reference is good for
    // as long as the session keeps this same object; replacing session.progress would leave it
    // dangling.
    GameProgress& progress = *(session.progress = std::make_unique<GameProgress>());
    std::string& hudMessage = session.message.text;
    float& hudMessageTimer = session.message.timer;
    InteractionOutcome last;

    // The order matters to the tests: Tree 0, PowerPlant 1, Key 2, House 3, Rock2 4.
    void SetUp() override {
        objects.push_back(objectAt({0, 0, -3}, 1, ObjectKind::Tree));
        objects.push_back(objectAt({5, 1, 5}, 2, ObjectKind::PowerPlant));
        objects.push_back(objectAt({-5, 2, 5}, 1, ObjectKind::Key));
        objects.push_back(objectAt({9, 3, 9}, 8, ObjectKind::House));
        objects.push_back(objectAt({1, 1, 1}, 1, ObjectKind::Rock2));
    }
    void clickOn(ObjectKind kind) {
        // The index is looked up afresh at each click because picking up the key shifts the list.
        // If no object has the kind, the target stays -1; if several do, the last one is taken.
        std::int32_t target = -1;
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i].kind == kind) target = static_cast<std::int32_t>(i);
        // The target is set directly, without pickTarget, so where the objects stand and which way
        // the player looks play no part here.
        session.targetIndex = target;
        last = session.click(objects);
    }
    // Holds only until the first successful click, since it also demands an empty message and no
    // objective done. After that, tests look at last.used instead.
    bool nothingHappened() const {
        return !last.used && hudMessage.empty() && !progress.isDone(Objective::KeyFound) &&
               !progress.isDone(Objective::PowerActivated) && !progress.isDone(Objective::HouseEntered);
    }
};

TEST_F(Clicks, ObjectivesCompleteOnlyInOrder) {
    EXPECT_FALSE(canInteract(ObjectKind::PowerPlant, inventory, progress));
    clickOn(ObjectKind::PowerPlant);
    clickOn(ObjectKind::House);
    clickOn(ObjectKind::Tree);
    EXPECT_TRUE(nothingHappened());

    clickOn(ObjectKind::Key);
    EXPECT_TRUE(canInteract(ObjectKind::PowerPlant, inventory, progress));
    EXPECT_TRUE(progress.isDone(Objective::KeyFound));
    EXPECT_TRUE(inventory.has(ObjectKind::Key));
    EXPECT_EQ(hudMessage, "Picked up: Key");
    EXPECT_EQ(hudMessageTimer, 2.0f);
    EXPECT_TRUE(last.used);
    EXPECT_TRUE(last.removed);
    EXPECT_EQ(session.targetIndex, -1) << "the key left the list; the target is picked afresh";
    EXPECT_FALSE(last.powerActivated);
    // The outcome carries the position itself, so the flash can still be placed after the key has
    // left the list.
    EXPECT_EQ(last.flashPosition, glm::vec3(-5, 2, 5));

    // The key alone does not open the house. The refused click also leaves the earlier message
    // standing.
    clickOn(ObjectKind::House);
    EXPECT_FALSE(last.used);
    EXPECT_FALSE(progress.isDone(Objective::HouseEntered));
    EXPECT_EQ(hudMessage, "Picked up: Key");

    // Zeroed so that the 2.0 below proves the new message restarted the timer, and is not left
    // over from the key.
    hudMessageTimer = 0.0f;
    clickOn(ObjectKind::PowerPlant);
    EXPECT_TRUE(progress.isDone(Objective::PowerActivated));
    EXPECT_TRUE(last.powerActivated);
    EXPECT_FALSE(last.removed);
    EXPECT_EQ(session.targetIndex, 1) << "the plant stays in the list, and stays the target";
    EXPECT_EQ(hudMessage, "Power activated!");
    EXPECT_EQ(hudMessageTimer, 2.0f);
    EXPECT_EQ(last.flashPosition, glm::vec3(5, 1, 5));

    clickOn(ObjectKind::House);
    EXPECT_TRUE(progress.allDone());
    EXPECT_EQ(hudMessage, "Entered house!");
    // Entering keeps the key, and the buildings stay in the scene.
    EXPECT_TRUE(inventory.has(ObjectKind::Key));
    EXPECT_EQ(objects.size(), 4u);

    // Emptied so that any text written by a second visit to the house would show.
    hudMessage.clear();
    clickOn(ObjectKind::House);
    EXPECT_TRUE(hudMessage.empty());
    EXPECT_FALSE(last.used);
}

// Removal must keep the order: House moves from 3 to 2 and Rock2 from 4 to 3. Filling the gap with
// the last object would fail this test.
TEST_F(Clicks, PickingUpTheKeyShiftsLaterObjectsDown) {
    clickOn(ObjectKind::Key);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0].kind, ObjectKind::Tree);
    EXPECT_EQ(objects[1].kind, ObjectKind::PowerPlant);
    EXPECT_EQ(objects[2].kind, ObjectKind::House);
    EXPECT_EQ(objects[3].kind, ObjectKind::Rock2);
}

TEST_F(Clicks, StaleTargetsDoNothing) {
    // No target, one past the end of the five objects, and far past the end.
    for (std::int32_t target : {-1, 5, 99}) {
        SCOPED_TRACE(target);
        session.targetIndex = target;
        last = session.click(objects);
        EXPECT_TRUE(nothingHappened());
        EXPECT_EQ(objects.size(), 5u);
    }
}

TEST_F(Clicks, NothingIsUsableBeforeTheGameHasItsInventoryAndProgress) {
    // The key needs no item and no objective, so a refusal here can come only from the missing
    // inventory.
    gInventory = nullptr;
    gGameProgress = &progress;
    EXPECT_FALSE(canInteractNow(ObjectKind::Key));
    gInventory = &inventory;
    EXPECT_TRUE(canInteractNow(ObjectKind::Key));
    // Both globals are cleared because they point into this fixture, which is destroyed when the
    // test ends.
    gInventory = nullptr;
    gGameProgress = nullptr;
}

}  // namespace
