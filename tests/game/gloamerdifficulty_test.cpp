// The three difficulty scripts played through the game's own Gloamer (which ignores steps of
// 0.01 m or less) on the real terrain, against a simulated player: the same speed at any frame
// rate, a stop at arm's length after a catch, and the objective route over several seeds for
// players who play well and players who do not.
#include "game/Gloamer.h"
#include "game/LuaScriptManager.h"

#include "core/RandomSeed.h"
#include "render/Frustum.h"
#include "support/TestSupport.h"
#include "world/Terrain.h"
#include "world/TextureSampler.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kWalkSpeed = 5.0f;
constexpr float kEyeHeight = 1.6f;
constexpr float kDeathDistance = 4.0f;

const char* const kDifficulties[] = {"normal", "hard", "extreme"};

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(flat(a - b)); }

const Terrain& realTerrain() {
    static const std::unique_ptr<Terrain> terrain = [] {
        std::string path = (sourceDir() / "assets/resources/terrain/heightmap.png").string();
        auto t = std::make_unique<Terrain>(path, 200.0f, 10.0f, -1.0f);
        t->setHeightmap(std::make_shared<TextureSampler>(path, false));
        return t;
    }();
    return *terrain;
}

// The player as the Gloamer sees it: feet on the ground, an eye above them, a view direction.
struct SimPlayer {
    float x = 23.0f, z = -10.0f;
    glm::vec3 facing{0.0f, 0.0f, -1.0f};  // horizontal unit vector

    glm::vec3 eye() const { return {x, realTerrain().getHeightAt(x, z) + kEyeHeight, z}; }
    void walk(const glm::vec3& direction, float seconds) {
        glm::vec3 d = glm::normalize(flat(direction));
        x = std::clamp(x + d.x * kWalkSpeed * seconds, -95.0f, 95.0f);
        z = std::clamp(z + d.z * kWalkSpeed * seconds, -95.0f, 95.0f);
    }
    // The game's view: 60 degrees, square window, looking a little down.
    Frustum frustum() const {
        glm::vec3 e = eye();
        glm::mat4 view = glm::lookAt(e, e + facing + glm::vec3(0.0f, -0.1f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        Frustum f;
        f.extractPlanes(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) * view);
        return f;
    }
};

// The game's Gloamer with the difficulty's script, standing on the terrain at (x, z).
struct Monster {
    Gloamer gloamer;

    // From the start of play, or (afterGrace) once the grace at the start is over: the script has
    // then played that long against a player standing at the start point looking away.
    Monster(const std::string& difficulty, float x, float z, std::uint32_t seed = 7, bool afterGrace = false) {
        setRunSeed(seed);
        glm::vec3 start(x, realTerrain().getHeightAt(x, z), z);
        ConsoleCapture quiet;
        // A standing figure's bounds, as the model gives them: centre 1.4 up, radius 1.5.
        SceneObject body(glm::vec3(0.0f, 1.4f, 0.0f), 1.5f, glm::translate(glm::mat4(1.0f), start), ObjectKind::Gloamer);
        EXPECT_TRUE(gloamer.initialize(std::move(body), start));
        EXPECT_TRUE(gloamer.loadScript((sourceDir() / "assets/scripts" / ("gloamer_" + difficulty + ".lua")).string()));
        if (afterGrace) {
            SimPlayer away;
            away.facing = glm::normalize(flat(away.eye() - start));
            for (float t = 0.0f; t < graceTime(difficulty); t += 1.0f / 60.0f) update(1.0f / 60.0f, away);
            gloamer.moveTo(start);
        }
        setRunSeed(std::nullopt);
    }
    // Seconds of the difficulty's grace at the start of play.
    static float graceTime(const std::string& difficulty) {
        LuaScriptManager lua;
        ConsoleCapture quiet;
        if (!lua.initialize() ||
            !lua.loadScript((sourceDir() / "assets/scripts" / ("gloamer_" + difficulty + ".lua")).string()))
            return 0.0f;
        return lua.getGlobalNumber("GRACE_TIME", 0.0f);
    }
    void update(float dt, const SimPlayer& player, bool ended = false) {
        gloamer.update(dt, player.eye(), player.frustum(), &realTerrain(), ended);
    }
    bool inView(const SimPlayer& player) { return gloamer.isInView(player.frustum()); }
};

// How far the Gloamer walks in `seconds` towards a player who stands 30 m away, watching it or not.
float distanceCovered(const std::string& difficulty, bool watched, float dt, float seconds) {
    SimPlayer player;
    Monster monster(difficulty, player.x, player.z + 30.0f, 7, true);
    player.facing = glm::vec3(0.0f, 0.0f, watched ? 1.0f : -1.0f);
    EXPECT_EQ(monster.inView(player), watched);
    float start = flatDistance(player.eye(), monster.gloamer.position());
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) monster.update(dt, player);
    return start - flatDistance(player.eye(), monster.gloamer.position());
}

TEST(GloamerDifficulty, SpeedIsTheSameAtEveryFrameRate) {
    // 20, 60, 144 and 1000 frames a second, and a frame rate that does not divide the time evenly.
    const float frameTimes[] = {0.05f, 1.0f / 60.0f, 1.0f / 144.0f, 0.001f, 0.0037f};
    for (const char* difficulty : kDifficulties)
        for (bool watched : {false, true}) {
            SCOPED_TRACE(std::string(difficulty) + (watched ? ", watched" : ", unseen"));
            float reference = distanceCovered(difficulty, watched, 1.0f / 60.0f, 4.0f);
            EXPECT_GT(reference, 1.5f);  // even Hard's creep under a gaze moves it
            for (float dt : frameTimes) {
                float covered = distanceCovered(difficulty, watched, dt, 4.0f);
                EXPECT_NEAR(covered, reference, 0.03f * reference) << "frame time " << dt;
            }
        }
}

TEST(GloamerDifficulty, AfterACatchItStopsAtArmsLengthInFrontOfThePlayer) {
    for (const char* difficulty : kDifficulties)
        for (float dt : {1.0f / 60.0f, 0.001f}) {
            SCOPED_TRACE(std::string(difficulty) + ", frame time " + std::to_string(dt));
            SimPlayer player;
            Monster monster(difficulty, player.x + 12.0f, player.z, 7, true);
            float time = 0.0f;
            while (monster.gloamer.distanceTo(player.eye()) >= kDeathDistance && time < 60.0f) {
                monster.update(dt, player);
                time += dt;
            }
            ASSERT_LT(time, 60.0f);
            // The end screen: the camera turns to it and it goes on being updated, told it is unseen.
            player.facing = glm::normalize(flat(monster.gloamer.position() - player.eye()));
            float closest = 1e9f;
            for (float t = 0.0f; t < 4.0f; t += dt) {
                monster.update(dt, player, true);
                closest = std::min(closest, flatDistance(player.eye(), monster.gloamer.position()));
            }
            EXPECT_NEAR(closest, 1.5f, 0.05f);
            EXPECT_TRUE(monster.inView(player));
        }
}

// ---- The objective route ----

// Key, power plant, house: where the player must get to, and how close counts as there.
struct Objective {
    float x, z, reach;
};
const Objective kRoute[] = {{-40.0f, -60.0f, 2.5f}, {-40.0f, 60.0f, 3.5f}, {10.0f, -10.0f, 6.0f}};

struct Style {
    const char* name;
    float pauseMin, pauseMax;  // seconds spent at each objective aiming and clicking
    bool keepsItInSight;       // once the screen crawls, faces it while moving on
    bool stepsAround;          // leaves the straight line when it stands near the way ahead
    bool standsStill;          // never sets off
};
const Style kGoodPlayer{"plays well", 0.6f, 1.2f, true, true, false};
const Style kCarelessPlayer{"careless", 2.0f, 4.0f, false, false, false};
const Style kIdlePlayer{"stands still", 0.0f, 0.0f, false, false, true};

struct Outcome {
    bool caught = false;
    float time = 0.0f;     // of the catch, or of the last objective
    float closest = 1e9f;  // 3-D distance
};

// Plays the three objectives from the start point against the Gloamer at (30, 30).
Outcome playRoute(const std::string& difficulty, const Style& style, std::uint32_t seed) {
    constexpr float dt = 1.0f / 60.0f;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pause(style.pauseMin, style.pauseMax);
    const float wanderPhase = std::uniform_real_distribution<float>(0.0f, 6.3f)(rng);
    const float wanderRate = std::uniform_real_distribution<float>(0.2f, 0.6f)(rng);
    SimPlayer player;
    Monster monster(difficulty, 30.0f, 30.0f, seed);
    float sense = monster.gloamer.maxDistortionDistance();

    Outcome out;
    std::size_t next = 0;
    float pausing = 0.0f;
    for (float time = 0.0f; time < 150.0f; time += dt) {
        glm::vec3 eye = player.eye();
        glm::vec3 toMonster = flat(monster.gloamer.position() - eye);
        float apart = glm::length(toMonster);
        glm::vec3 toMonsterDir = apart > 0.0f ? toMonster / apart : glm::vec3(0.0f, 0.0f, 1.0f);

        if (pausing > 0.0f) {
            pausing -= dt;  // aiming at the objective: looking at it, not moving
        } else if (!style.standsStill) {
            const Objective& goal = kRoute[next];
            glm::vec3 toGoal = flat(glm::vec3(goal.x, 0.0f, goal.z) - eye);
            if (glm::length(toGoal) < goal.reach) {
                player.facing = glm::normalize(toGoal + glm::vec3(1e-3f, 0.0f, 0.0f));
                pausing = pause(rng);
                if (++next == std::size(kRoute)) {
                    out.time = time;
                    break;
                }
            } else {
                glm::vec3 way = glm::normalize(toGoal);
                if (style.stepsAround && apart < 24.0f && glm::dot(way, toMonsterDir) > 0.0f) {
                    // It stands on the way ahead: circle round it, on the side the way leans to,
                    // until the way leads off from it.
                    glm::vec3 side(-toMonsterDir.z, 0.0f, toMonsterDir.x);
                    if (glm::dot(side, way) < 0.0f) side = -side;
                    way = glm::normalize(side - toMonsterDir * std::clamp((24.0f - apart) / 12.0f, 0.0f, 1.0f));
                }
                // Nobody walks a ruler-straight line: a slow wander of up to 10 degrees.
                float wander = 0.17f * std::sin(time * wanderRate + wanderPhase);
                way = glm::vec3(way.x * std::cos(wander) - way.z * std::sin(wander), 0.0f,
                                way.x * std::sin(wander) + way.z * std::cos(wander));
                player.walk(way, dt);
                player.facing = (style.keepsItInSight && apart < sense) ? toMonsterDir : way;
            }
        }
        monster.update(dt, player);
        float d = monster.gloamer.distanceTo(player.eye());
        out.closest = std::min(out.closest, d);
        if (d < kDeathDistance) {
            out.caught = true;
            out.time = time;
            break;
        }
    }
    if (!out.caught && next < std::size(kRoute)) out.time = 150.0f;
    return out;
}

TEST(GloamerDifficulty, ObjectiveRouteOverSeveralSeeds) {
    const std::uint32_t seeds[] = {1, 2, 3, 4, 5, 6};
    const Style styles[] = {kGoodPlayer, kCarelessPlayer, kIdlePlayer};
    // Survivals per difficulty and style, over the seeds.
    int survived[3][3] = {};
    for (int d = 0; d < 3; ++d)
        for (int s = 0; s < 3; ++s) {
            std::string line;
            for (std::uint32_t seed : seeds) {
                Outcome o = playRoute(kDifficulties[d], styles[s], seed);
                if (!o.caught) ++survived[d][s];
                char cell[64];
                std::snprintf(cell, sizeof cell, "  %s %5.1fs (%4.1fm)", o.caught ? "caught" : "lived ", o.time, o.closest);
                line += cell;
            }
            std::printf("%-8s %-13s%s\n", kDifficulties[d], styles[s].name, line.c_str());
        }
    const int all = static_cast<int>(std::size(seeds));
    // Normal is fair: walking the route is enough, even without care; standing about is not.
    EXPECT_EQ(survived[0][0], all);
    EXPECT_EQ(survived[0][1], all);
    EXPECT_EQ(survived[0][2], 0);
    // Hard lets a watchful player through and punishes one who turns their back and dawdles.
    EXPECT_EQ(survived[1][0], all);
    EXPECT_LE(survived[1][1], 1);
    EXPECT_EQ(survived[1][2], 0);
    // Extreme can be beaten, but only by playing well.
    EXPECT_GE(survived[2][0], all - 1);
    EXPECT_EQ(survived[2][1], 0);
    EXPECT_EQ(survived[2][2], 0);
}

TEST(GloamerDifficulty, HardCannotBeStaredDown) {
    // Standing still and staring only delays it; walking off with its back turned is no better.
    SimPlayer player;
    Monster monster("hard", player.x, player.z + 30.0f, 7, true);
    player.facing = glm::vec3(0.0f, 0.0f, 1.0f);
    float time = 0.0f;
    while (monster.gloamer.distanceTo(player.eye()) >= kDeathDistance && time < 60.0f) {
        ASSERT_TRUE(monster.inView(player));
        monster.update(1.0f / 60.0f, player);
        time += 1.0f / 60.0f;
    }
    EXPECT_LT(time, 20.0f);
    EXPECT_GT(time, 8.0f);
}

}  // namespace
