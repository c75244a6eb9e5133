/*
 * Checks how the Gloamer is set up, moved by its Lua script and turned into a distortion strength,
 * using bodies that have bounds but need no GL. Small scripts are written to a temporary directory
 * and loaded; update then calls their updateGloamer function and takes the returned point as the
 * new position. The tests read back the position, the body's matrices and the captured console
 * lines. Initializing has to come before loading a script, and the distortion distances a script
 * sets stay in force for scripts loaded later.
 */
#include "game/Gloamer.h"

#include "render/Frustum.h"
#include "world/AssetManager.h"
#include "support/TestSupport.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const glm::vec3 kStart{30, 2, 30};
// The body's bounding sphere sits 1.2 above its origin, as a standing figure's would.
const glm::vec3 kBodyCenter{0, 1.2f, 0};

// The matrix moves the sphere with the origin, so its world centre is p + (0, 1.2, 0), while the
// Gloamer's position is p itself.
SceneObject bodyAt(const glm::vec3& p) {
    return SceneObject(kBodyCenter, 1.5f, glm::translate(glm::mat4(1.0f), p), ObjectKind::Gloamer);
}

struct GloamerTest : ::testing::Test {
    TempDir dir;
    Gloamer gloamer;
    Frustum everything;  // zero planes: everything is in view

    void SetUp() override {
        // Swallows the start-up lines, so a capture that a test opens later holds just what the
        // test itself caused.
        ConsoleCapture quiet;
        ASSERT_TRUE(gloamer.initialize(bodyAt(kStart), kStart));
    }
    std::string script(const std::string& name, const std::string& text) { return dir.write(name, text).string(); }
    // Wraps the body in the function that update calls, so a test writes only what differs. `d` is
    // the player's distance and `s` the place where the Gloamer stands; loading again replaces the
    // function.
    void loadUpdate(const std::string& body) {
        ConsoleCapture quiet;
        ASSERT_TRUE(gloamer.loadScript(script("u.lua", "function updateGloamer(dt, d, visible, p, s)\n" + body + "\nend")));
    }
};

TEST(GloamerSetup, InitializeReportsAndRefusesASecondTime) {
    Gloamer gloamer;
    ConsoleCapture console;
    ASSERT_TRUE(gloamer.initialize(bodyAt({30, 2.5f, 30}), {30, 2.5f, 30}));
    EXPECT_EQ(console.outLines(), (std::vector<std::string>{"Gloamer initialized at position: (30, 2.5, 30)",
                                                            "Lua scripting system initialized successfully",
                                                            "Gloamer scripting system initialized"}));
    // The refusal must leave the first set-up alone, which the unchanged position below confirms.
    EXPECT_FALSE(gloamer.initialize(bodyAt({0, 0, 0}), {0, 0, 0}));
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Gloamer already initialized!"});
    EXPECT_EQ(gloamer.position(), glm::vec3(30, 2.5f, 30));
}

TEST(GloamerSetup, WithoutInitializationItIsHarmless) {
    Gloamer gloamer;
    Frustum frustum;
    ConsoleCapture console;
    // Without a body the distance is a very large number, so that a test for nearness does not
    // take a missing Gloamer for a close one.
    EXPECT_EQ(gloamer.distanceTo({0, 0, 0}), 100000.0f);
    EXPECT_EQ(gloamer.distortionAlpha({0, 0, 0}), 0.0f);
    EXPECT_FALSE(gloamer.isInView(frustum));
    EXPECT_EQ(gloamer.lookAtPoint(), glm::vec3(0.0f));
    EXPECT_FALSE(gloamer.reloadScript());
    // update returns without a word when there is no body, while moveTo reports it; hence the
    // single error line.
    gloamer.update(0.1f, {1, 1, 1}, frustum, nullptr, false);
    gloamer.moveTo({1, 2, 3});
    EXPECT_EQ(console.errLines(), std::vector<std::string>{"Cannot move gloamer: not initialized!"});
    EXPECT_EQ(console.out(), "");
    ConsoleCapture more;
    EXPECT_FALSE(gloamer.loadScript("x.lua"));
    EXPECT_EQ(more.errLines(), std::vector<std::string>{"Script manager not initialized"});
}

TEST(GloamerSetup, StartUpCreatesTheGloamerOnItsStart) {
    // An asset manager with nothing loaded makes a body with bounds only, which needs no GL.
    AssetManager assets;
    ConsoleCapture console;
    std::unique_ptr<Gloamer> gloamer = createGloamer(assets, {30, 1.5f, 30});
    ASSERT_NE(gloamer, nullptr);
    EXPECT_TRUE(gloamer->isInitialized());
    EXPECT_EQ(gloamer->position(), glm::vec3(30, 1.5f, 30));
    EXPECT_EQ(gloamer->body()->kind, ObjectKind::Gloamer);
    // With no model loaded the bounds are centred on the origin, so the centre equals the
    // position, unlike for bodyAt.
    EXPECT_EQ(gloamer->body()->worldCenter, glm::vec3(30, 1.5f, 30));

    // A second set-up of the same Gloamer is refused and changes nothing.
    EXPECT_FALSE(gloamer->initialize(assets, {0, 0, 0}));
    EXPECT_EQ(gloamer->position(), glm::vec3(30, 1.5f, 30));
    // The missing asset is reported once, by the first set-up, which still makes a body. The
    // second is refused before it looks for the asset.
    EXPECT_EQ(console.errLines(), (std::vector<std::string>{"Asset type not found: 11", "Gloamer already initialized!"}));
}

TEST_F(GloamerTest, DistortionRisesLinearlyInsideTheRange) {
    struct Case {
        float distance, alpha;
    };
    // Full strength 0.75 holds up to 2 and falls to 0 at 20. At 11 it is 0.75 * (20 - 11) / 18 =
    // 0.375, and at 19 one eighteenth of 0.75 is left.
    for (Case c : {Case{0, 0.75f}, Case{2, 0.75f}, Case{11, 0.375f}, Case{19, 0.75f / 18}, Case{20, 0}, Case{25, 0}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(gloamer.distortionAlpha(kStart + glm::vec3(0, 0, c.distance)), c.alpha, 1e-6f);
    }
}

TEST_F(GloamerTest, ScriptsSetDistortionDistancesThatLaterScriptsKeep) {
    ConsoleCapture console;
    ASSERT_TRUE(gloamer.loadScript(script("a.lua", "MAX_DISTORTION_DISTANCE = 30 MIN_DISTORTION_DISTANCE = 5")));
    ASSERT_TRUE(gloamer.loadScript(script("b.lua", "MIN_DISTORTION_DISTANCE = 10")));
    EXPECT_EQ(gloamer.maxDistortionDistance(), 30.0f);
    EXPECT_EQ(gloamer.minDistortionDistance(), 10.0f);
    // The 30 of the first script and the 10 of the second work together: 0.75 * (30 - 20) / (30 -
    // 10) = 0.375.
    EXPECT_NEAR(gloamer.distortionAlpha(kStart + glm::vec3(20, 0, 0)), 0.375f, 1e-6f);

    std::string broken = script("c.lua", "MAX_DISTORTION_DISTANCE = 50\nthis is not lua");
    EXPECT_FALSE(gloamer.loadScript(broken));
    std::vector<std::string> err = console.errLines();
    ASSERT_EQ(err.size(), 3u);
    EXPECT_EQ(err[1], "Failed to load Gloamer script: " + broken);
    EXPECT_EQ(err[2], "Error: Loading script: " + broken + ": " + broken + ":2: syntax error near 'is'");
    EXPECT_EQ(gloamer.maxDistortionDistance(), 30.0f);
    // A failed load does not replace the remembered path, so a reload would still run b.lua.
    EXPECT_EQ(gloamer.scriptPath(), dir.path().string() + "/b.lua");
}

TEST_F(GloamerTest, ReloadRunsTheLastGoodScriptAgain) {
    std::string path = script("r.lua", "RELOADS = (RELOADS or 0) + 1");
    ConsoleCapture console;
    ASSERT_TRUE(gloamer.loadScript(path));
    // No path is passed: the one remembered from the last successful load is used.
    ASSERT_TRUE(gloamer.reloadScript());
    EXPECT_EQ(console.outLines(), (std::vector<std::string>{"Loaded Lua script: " + path, "Reloading Gloamer script...",
                                                            "Loaded Lua script: " + path}));
}

TEST_F(GloamerTest, MovesWhereTheScriptSaysAndFacesThePlayer) {
    // A plain table serves as well as a vec3, and coordinates left out count as 0, so this means
    // (5, 0, 0).
    loadUpdate("return {x = 5}");
    gloamer.update(0.016f, {5, 0, 10}, everything, nullptr, false);
    EXPECT_EQ(gloamer.position(), glm::vec3(5, 0, 0));
    ASSERT_TRUE(gloamer.body());
    EXPECT_EQ(gloamer.body()->worldCenter, glm::vec3(5, 0, 0) + kBodyCenter);
    EXPECT_EQ(gloamer.body()->modelMatrix, glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)));
    // The point to look at lies 2.2 above the position and 0.5 to its side, so it is not the
    // centre of the bounding sphere, which is at 1.2.
    EXPECT_EQ(gloamer.lookAtPoint(), glm::vec3(4.5f, 2.2f, 0));
    // The player is straight along +z: the body keeps its own facing.
    glm::vec4 facing = gloamer.body()->baseMatrix * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(facing.x, 0, 1e-6f);
    EXPECT_NEAR(facing.z, 1, 1e-6f);

    // Player off to +x: the body's +z turns towards +x; standing on it keeps the last facing.
    gloamer.update(0.016f, {15, 3, 0}, everything, nullptr, false);
    // The player is 10 away along +x and 3 higher. Only the horizontal direction counts, so the
    // body makes a quarter turn and does not tilt.
    facing = gloamer.body()->baseMatrix * glm::vec4(0, 0, 1, 0);
    EXPECT_NEAR(facing.x, 1, 1e-6f);
    EXPECT_NEAR(facing.z, 0, 1e-6f);
    // The player now stands at the Gloamer's own position, where there is no direction to take an
    // angle from; the 90 degrees of the last update must remain.
    gloamer.update(0.016f, {5, 0, 0}, everything, nullptr, false);
    EXPECT_EQ(gloamer.body()->baseMatrix, glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0)));
}

TEST_F(GloamerTest, TinyStepsAndFailingScriptsLeaveItStanding) {
    glm::mat4 before = gloamer.body()->modelMatrix;
    // A step of 0.009 is too small to be carried out, while the 0.02 further down is; the limit
    // lies between them.
    loadUpdate("return vec3(s.x + 0.009, s.y, s.z)");
    gloamer.update(0.016f, {0, 0, 0}, everything, nullptr, false);
    EXPECT_EQ(gloamer.position(), kStart);
    EXPECT_EQ(gloamer.body()->modelMatrix, before);

    loadUpdate("return vec3(s.x, s.y, s.z + 0.02)");
    gloamer.update(0.016f, {0, 0, 0}, everything, nullptr, false);
    EXPECT_NEAR(gloamer.position().z, kStart.z + 0.02f, 1e-5f);

    glm::vec3 here = gloamer.position();
    loadUpdate("error('lost')");
    ConsoleCapture console;
    gloamer.update(0.016f, {0, 0, 0}, everything, nullptr, false);
    EXPECT_EQ(gloamer.position(), here);
    // One failing call gives one error line, and the Gloamer keeps its last position.
    ASSERT_EQ(console.errLines().size(), 1u);
    // rfind with start 0 can match only at the beginning, so this checks the prefix and leaves the
    // wording of Lua's own message open.
    EXPECT_EQ(console.errLines()[0].rfind("Lua Error - Calling updateGloamer: ", 0), 0u);
}

TEST_F(GloamerTest, APositionNoBodyCanStandAtLeavesItWhereItWas) {
    const glm::mat4 before = gloamer.body()->modelMatrix;
    // Infinity, not-a-number and a finite but huge value. Comparisons with NaN are false, so a
    // plain "too far" test would let the second one through.
    for (const char* answer : {"vec3(math.huge, 0, 0)", "{x = 0 / 0, y = 1, z = 1}", "vec3(s.x, -1e30, s.z)"}) {
        SCOPED_TRACE(answer);
        loadUpdate(std::string("return ") + answer);
        ConsoleCapture console;
        gloamer.update(0.016f, {0, 0, 0}, everything, nullptr, false);
        EXPECT_EQ(gloamer.position(), kStart);
        EXPECT_EQ(gloamer.body()->modelMatrix, before);
        ASSERT_EQ(console.errLines().size(), 1u);
        EXPECT_NE(console.errLines()[0].find("is not finite or too far away; the Gloamer stays where it is"),
                  std::string::npos);
    }
}

TEST_F(GloamerTest, ScriptSeesVisibilityOnlyWhileTheGameRuns) {
    // Returning `s` keeps the Gloamer in place, so the distances in the cases below stay exact.
    loadUpdate("print(visible, d) return s");
    Frustum behind;
    // Only points beyond z = -100 are inside this frustum: the Gloamer at z = 30 is not.
    behind.planes[0] = glm::vec4(0, 0, -1, -100);

    // Each case stands the player a little farther away, so no two printed lines are the same
    // (a repeated line would be reported once).
    struct Case {
        const Frustum* frustum;
        bool ended;
        float distance;
        const char* printed;
    };
    // In the second case the Gloamer is in view but the game has ended: the script is told false,
    // while isInView, which knows nothing of the ending, still says true.
    for (Case c : {Case{&everything, false, 10, "[LUA] true\t10.0"}, Case{&everything, true, 11, "[LUA] false\t11.0"},
                   Case{&behind, false, 12, "[LUA] false\t12.0"}}) {
        SCOPED_TRACE(c.printed);
        ConsoleCapture console;
        gloamer.update(0.016f, kStart + glm::vec3(0, 0, c.distance), *c.frustum, nullptr, c.ended);
        EXPECT_EQ(console.outLines(), std::vector<std::string>{c.printed});
        EXPECT_EQ(gloamer.isInView(*c.frustum), c.frustum == &everything);
    }
}

}  // namespace
