// Headless runs of the three difficulty scripts against a scripted player on a rolling ground:
// they must keep the Gloamer on the ground and inside the walls, and differ the way their
// comments promise.
#include "game/LuaScriptManager.h"

#include "support/TestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWalkSpeed = 5.0f;
constexpr float kEyeHeight = 1.6f;
constexpr float kDeathDistance = 4.0f;
// The brick walls stand at +-99; the Gloamer's body must stay clear of them.
constexpr float kWallLimit = 97.5f;
// Half the player's horizontal field of view, for "is it in view".
const float kViewCosine = std::cos(0.8f);

float ground(float x, float z) { return 2.0f + 3.0f * std::sin(x * 0.07f) + 2.0f * std::cos(z * 0.05f); }

glm::vec3 onGround(float x, float z) { return {x, ground(x, z), z}; }

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

struct Player {
    glm::vec3 position;
    glm::vec3 facing;  // unit, horizontal
};

// Moves the player one frame; gets the time so far and the Gloamer's position.
using Pilot = std::function<void(Player&, float time, const glm::vec3& gloamer)>;

struct Chase {
    float caughtAt = -1.0f;  // seconds, -1 when never caught
    float startDistance = 0.0f;
    float endDistance = 0.0f;
    float closest = 1e9f;
    float longestStep = 0.0f;
    // Where the longest single-frame step landed, relative to the player then.
    glm::vec3 longestStepOffset{0.0f};
    glm::vec3 longestStepFacing{0.0f};
    int framesOffGround = 0;
    int framesOutside = 0;
};

bool loadDifficulty(LuaScriptManager& lua, const std::string& difficulty) {
    return lua.initialize() &&
           lua.loadScript((sourceDir() / "assets/scripts" / ("gloamer_" + difficulty + ".lua")).string());
}

// Plays the script through its grace period at the start of play with the player standing where
// they are, looking away, and the Gloamer held where it is: the pace after it is the tuned one.
void passGrace(LuaScriptManager& lua, const Player& player, const glm::vec3& gloamer) {
    // Every frame but the grace's last, so the next one is the first after it.
    const int frames = static_cast<int>(std::ceil(lua.getGlobalNumber("GRACE_TIME", 0.0f) / kFrame)) - 1;
    for (int i = 0; i < frames; ++i)
        lua.callUpdateFunction("updateGloamer", kFrame, glm::distance(player.position, gloamer), false, player.position,
                               gloamer, ground);
}

// From the start of play, or (afterGrace) once its grace period has passed.
Chase simulate(const std::string& difficulty, Player player, glm::vec3 gloamer, const Pilot& pilot, float seconds,
               bool afterGrace = false) {
    LuaScriptManager lua;
    ConsoleCapture console;
    EXPECT_TRUE(loadDifficulty(lua, difficulty));
    EXPECT_GT(lua.getGlobalNumber("MAX_DISTORTION_DISTANCE", -1), lua.getGlobalNumber("MIN_DISTORTION_DISTANCE", 1e9f));
    if (afterGrace) passGrace(lua, player, gloamer);

    Chase run;
    run.startDistance = glm::distance(player.position, gloamer);
    for (float time = 0.0f; time < seconds; time += kFrame) {
        pilot(player, time, gloamer);
        float distance = glm::distance(player.position, gloamer);
        glm::vec3 toGloamer = flat(gloamer - player.position);
        bool visible = glm::length(toGloamer) > 0.0f && glm::dot(glm::normalize(toGloamer), player.facing) > kViewCosine;
        glm::vec3 next =
            lua.callUpdateFunction("updateGloamer", kFrame, distance, visible, player.position, gloamer, ground);

        float step = glm::distance(flat(next), flat(gloamer));
        if (step > run.longestStep) {
            run.longestStep = step;
            run.longestStepOffset = flat(next - player.position);
            run.longestStepFacing = player.facing;
        }
        gloamer = next;
        if (std::abs(gloamer.y - ground(gloamer.x, gloamer.z)) > 1e-4f) ++run.framesOffGround;
        if (!(std::abs(gloamer.x) <= kWallLimit && std::abs(gloamer.z) <= kWallLimit)) ++run.framesOutside;

        distance = glm::distance(player.position, gloamer);
        run.closest = std::min(run.closest, distance);
        run.endDistance = distance;
        if (distance < kDeathDistance) {
            run.caughtAt = time;
            break;
        }
    }
    EXPECT_EQ(console.err(), "") << difficulty;
    return run;
}

// The game's start: player at (23, -10), Gloamer at (30, 30).
Player startPlayer(const glm::vec3& facing) {
    glm::vec3 p = onGround(23, -10);
    return {p + glm::vec3(0, kEyeHeight, 0), facing};
}
const glm::vec3 kGloamerStart = onGround(30, 30);

Pilot standStill() {
    return [](Player&, float, const glm::vec3&) {};
}

Pilot keepWatching() {
    return [](Player& player, float, const glm::vec3& gloamer) {
        player.facing = glm::normalize(flat(gloamer - player.position));
    };
}

// Walks a long loop just inside the walls at walking speed, looking where it goes.
Pilot walkTheLoop() {
    static const std::vector<glm::vec3> waypoints{{23, 0, -80}, {-80, 0, -80}, {-80, 0, 80}, {80, 0, 80},
                                                  {80, 0, -80}, {23, 0, -80}};
    auto next = std::make_shared<std::size_t>(0);
    return [next](Player& player, float, const glm::vec3&) {
        glm::vec3 to = flat(waypoints[*next] - player.position);
        if (glm::length(to) < 0.5f) {
            *next = (*next + 1) % waypoints.size();
            to = flat(waypoints[*next] - player.position);
        }
        player.facing = glm::normalize(to);
        glm::vec3 p = player.position + player.facing * kWalkSpeed * kFrame;
        player.position = onGround(p.x, p.z) + glm::vec3(0, kEyeHeight, 0);
    };
}

const char* const kDifficulties[] = {"normal", "hard", "extreme"};

TEST(GloamerScripts, StayOnTheGroundAndInsideTheWalls) {
    // Includes a Gloamer starting in a corner against the walls and one far from the player.
    struct Scenario {
        const char* name;
        Player player;
        glm::vec3 gloamer;
        Pilot pilot;
    };
    for (const char* difficulty : kDifficulties) {
        std::vector<Scenario> scenarios;
        scenarios.push_back({"stand still", startPlayer({0, 0, -1}), kGloamerStart, standStill()});
        scenarios.push_back({"walk the loop", startPlayer({0, 0, -1}), kGloamerStart, walkTheLoop()});
        scenarios.push_back({"from the corner", startPlayer({0, 0, -1}), onGround(99, 99), walkTheLoop()});
        scenarios.push_back({"player at the wall", {onGround(98, -98), {1, 0, 0}}, onGround(-90, 90), standStill()});
        for (Scenario& s : scenarios) {
            SCOPED_TRACE(std::string(difficulty) + ": " + s.name);
            Chase run = simulate(difficulty, s.player, s.gloamer, s.pilot, 60.0f);
            EXPECT_EQ(run.framesOffGround, 0);
            EXPECT_EQ(run.framesOutside, 0);
        }
    }
}

TEST(GloamerScripts, KeepTheirDistanceAtTheStartThenCloseIn) {
    // A player who walks straight at it.
    Pilot approach = [](Player& player, float, const glm::vec3& gloamer) {
        player.facing = glm::normalize(flat(gloamer - player.position));
        glm::vec3 p = player.position + player.facing * kWalkSpeed * kFrame;
        player.position = onGround(p.x, p.z) + glm::vec3(0, kEyeHeight, 0);
    };
    struct Start {
        const char* name;
        glm::vec3 facing;
        Pilot pilot;
        float seconds;  // watched for at most this long during the grace
    };
    // Getting their bearings at the start point, looking away or at it, or walking up to it (for
    // 8 s: chased on for longer, it is cornered by the walls).
    const Start starts[] = {{"stands looking away", {0, 0, -1}, standStill(), 1e9f},
                            {"stands watching", {0, 0, 1}, keepWatching(), 1e9f},
                            {"walks up to it", {0, 0, 1}, approach, 8.0f}};
    float graceTime[3] = {};
    for (int d = 0; d < 3; ++d) {
        const char* difficulty = kDifficulties[d];
        LuaScriptManager lua;
        ConsoleCapture console;
        ASSERT_TRUE(loadDifficulty(lua, difficulty));
        graceTime[d] = lua.getGlobalNumber("GRACE_TIME", 0.0f);
        const float keep = lua.getGlobalNumber("GRACE_DISTANCE", 0.0f);
        EXPECT_GE(graceTime[d], 8.0f) << difficulty;
        EXPECT_GT(keep, lua.getGlobalNumber("MAX_DISTORTION_DISTANCE", 0.0f))
            << difficulty << ": its nearness would already crawl on the screen";
        for (const Start& start : starts) {
            SCOPED_TRACE(std::string(difficulty) + ", player " + start.name);
            // Up to the last frame of the grace.
            Chase run = simulate(difficulty, startPlayer(start.facing), kGloamerStart, start.pilot,
                                 std::min(graceTime[d] - 0.05f, start.seconds));
            EXPECT_LT(run.caughtAt, 0.0f);
            EXPECT_GT(run.closest, keep - 0.5f);
            EXPECT_LT(run.endDistance, keep + 3.0f) << "it should wait at the edge, not where it started";
            Chase whole = simulate(difficulty, startPlayer(start.facing), kGloamerStart, start.pilot, graceTime[d] + 30.0f);
            EXPECT_GT(whole.caughtAt, graceTime[d]) << "it closes in once the grace is over";
        }
    }
    // The gentlest difficulty gives the longest start.
    EXPECT_GT(graceTime[0], graceTime[1]);
    EXPECT_GT(graceTime[0], graceTime[2]);
}

TEST(GloamerScripts, EveryDifficultyCatchesAPlayerWhoStandsStill) {
    // The pace as tuned, once the grace at the start is over.
    Chase normal = simulate("normal", startPlayer({0, 0, -1}), kGloamerStart, standStill(), 60.0f, true);
    Chase hard = simulate("hard", startPlayer({0, 0, -1}), kGloamerStart, standStill(), 60.0f, true);
    Chase extreme = simulate("extreme", startPlayer({0, 0, -1}), kGloamerStart, standStill(), 60.0f, true);
    ASSERT_GT(normal.caughtAt, 0.0f);
    ASSERT_GT(hard.caughtAt, 0.0f);
    ASSERT_GT(extreme.caughtAt, 0.0f);
    // Normal stalks below walking pace; Hard, unseen, is faster than a walker; Extreme hunts
    // below walking pace but lunges when close.
    EXPECT_GT(normal.startDistance / normal.caughtAt, 2.0f);
    EXPECT_LT(normal.startDistance / normal.caughtAt, kWalkSpeed);
    EXPECT_GT(hard.startDistance / hard.caughtAt, kWalkSpeed);
    EXPECT_LT(hard.caughtAt, normal.caughtAt);
    EXPECT_LT(extreme.caughtAt, normal.caughtAt);
}

TEST(GloamerScripts, AWalkerWhoNeverLooksBackLeavesNormalBehindNotHardOrExtreme) {
    Chase normal = simulate("normal", startPlayer({0, 0, -1}), kGloamerStart, walkTheLoop(), 90.0f);
    EXPECT_LT(normal.caughtAt, 0.0f);
    EXPECT_GT(normal.endDistance, normal.startDistance);

    Chase hard = simulate("hard", startPlayer({0, 0, -1}), kGloamerStart, walkTheLoop(), 90.0f);
    EXPECT_GT(hard.caughtAt, 0.0f);
    // Extreme never lets a walker get away: left behind, it blinks back in to within 25 m.
    Chase extreme = simulate("extreme", startPlayer({0, 0, -1}), kGloamerStart, walkTheLoop(), 90.0f);
    EXPECT_LT(extreme.closest, 25.0f);
    EXPECT_LT(extreme.endDistance, 46.0f);
}

TEST(GloamerScripts, HardCreepsUnderAGazeNormalHesitatesExtremeBarelyCares) {
    Chase normalSeen = simulate("normal", startPlayer({0, 0, 1}), kGloamerStart, keepWatching(), 5.0f, true);
    Chase normalUnseen = simulate("normal", startPlayer({0, 0, -1}), kGloamerStart, standStill(), 5.0f, true);
    Chase hardSeen = simulate("hard", startPlayer({0, 0, 1}), kGloamerStart, keepWatching(), 5.0f, true);
    Chase hardUnseen = simulate("hard", startPlayer({0, 0, -1}), kGloamerStart, standStill(), 5.0f, true);
    Chase extremeSeen = simulate("extreme", startPlayer({0, 0, 1}), kGloamerStart, keepWatching(), 20.0f, true);
    Chase extremeUnseen = simulate("extreme", startPlayer({0, 0, -1}), kGloamerStart, standStill(), 20.0f, true);

    // In the first 5 s of a gaze Hard creeps a few metres where unseen it would cover thirty.
    float hardCrept = hardSeen.startDistance - hardSeen.endDistance;
    EXPECT_GT(hardCrept, 3.0f);
    EXPECT_LT(hardCrept, 0.25f * (hardUnseen.startDistance - hardUnseen.endDistance));
    // Normal only hesitates: slower when watched, but it still comes.
    EXPECT_GT(normalSeen.endDistance, normalUnseen.endDistance + 5.0f);
    EXPECT_LT(normalSeen.endDistance, normalSeen.startDistance - 4.0f);
    // Extreme: a gaze slows it a little, but it still comes.
    ASSERT_GT(extremeSeen.caughtAt, 0.0f);
    ASSERT_GT(extremeUnseen.caughtAt, 0.0f);
    EXPECT_GT(extremeSeen.caughtAt, extremeUnseen.caughtAt * 1.15f);
    EXPECT_LT(extremeSeen.caughtAt, extremeUnseen.caughtAt * 2.0f);
}

TEST(GloamerScripts, HardSlipsInBehindAWalkerExtremeBlinksCloser) {
    // Walking away from it along the loop: Hard, left behind, reappears on the path behind the player.
    Chase hard = simulate("hard", startPlayer({0, 0, -1}), onGround(-60, 80), walkTheLoop(), 30.0f, true);
    EXPECT_GT(hard.longestStep, 10.0f);
    EXPECT_NEAR(glm::length(hard.longestStepOffset), 20.0f, 1.0f);
    EXPECT_LT(glm::dot(glm::normalize(hard.longestStepOffset), hard.longestStepFacing), -0.9f);

    // Backing away from the south wall: while the spot behind is pressed against the wall next to
    // the player it does not jump there; it waits until there is room.
    Pilot backAway = [](Player& player, float, const glm::vec3&) {
        glm::vec3 p = player.position + glm::vec3(0, 0, kWalkSpeed * kFrame);
        player.position = onGround(p.x, p.z) + glm::vec3(0, kEyeHeight, 0);
    };
    Chase pressed = simulate("hard", {onGround(20, -97) + glm::vec3(0, kEyeHeight, 0), {0, 0, -1}}, onGround(20, 60),
                             backAway, 3.0f, true);
    EXPECT_LT(pressed.caughtAt, 0.0f);
    EXPECT_GT(pressed.longestStep, 100.0f);
    EXPECT_GE(glm::length(pressed.longestStepOffset), 10.0f);
    EXPECT_GT(pressed.closest, 8.0f);

    // Normal never jumps.
    Chase normal = simulate("normal", startPlayer({0, 0, -1}), onGround(-60, 80), walkTheLoop(), 30.0f);
    EXPECT_LT(normal.longestStep, 0.1f);

    // Extreme, far away, blinks to 24 m on its own side.
    Chase extreme = simulate("extreme", startPlayer({0, 0, -1}), onGround(-90, 90), standStill(), 1.0f, true);
    EXPECT_GT(extreme.longestStep, 50.0f);
    EXPECT_NEAR(glm::length(extreme.longestStepOffset), 24.0f, 0.5f);
}

}  // namespace
