/*
 * Steps a JumpscareDirector through hand-made frames and compares the calls it makes on a
 * recording audio object, and the lines it prints, with the expected ones. updateJumpscares covers
 * the visibility, random and death scares, and the phase passed in decides which of them can run.
 * updateDistortion is a separate path that turns the Gloamer's alpha into the drone's volume and
 * the returned overlay strength. The delay tests at the top also depend on the run seed, which is
 * shared state and is cleared again afterwards.
 */
#include "game/JumpscareDirector.h"

#include "audio/AudioManager.h"
#include "core/Console.h"
#include "core/RandomSeed.h"
#include "game/GloamerSenses.h"
#include "game/JumpscareAudio.h"
#include "game/ManagerJumpscareAudio.h"
#include "render/Frustum.h"
#include "support/GameFakes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct DirectorTest : ::testing::Test {
    JumpscareDirector director;
    StubGloamer gloamer;
    RecordingAudio audio;
    Frustum frustum;
    const glm::vec3 player{0, 1, 0};

    // Puts the random jumpscare 100 s away, so it stays out of the recorded calls unless a test
    // shortens the timer or lets that much time pass.
    void SetUp() override { director.randomJumpscareTimer = 100.0f; }
    void frame(float dt, JumpscarePhase phase = JumpscarePhase::Playing) {
        director.updateJumpscares(dt, player, frustum, phase, &audio, &gloamer);
    }
    // One playing frame with the Gloamer in or out of view at that alpha.
    void sight(bool visible, float alpha, float dt = 0.1f) {
        gloamer.visible = visible;
        gloamer.alpha = alpha;
        frame(dt);
    }
};

// The shift keeps the top 24 bits, which a float holds exactly, and dividing by 2^24 gives a
// fraction below 1. Here that is 13668795 / 16777216, about 0.8147, for a delay of about 108.9 s.
TEST(JumpscareDelay, FirstOutputOfTheGeneratorMapsOntoOneToTwoMinutes) {
    // mt19937's first output for its default seed 5489 is 3499211612.
    EXPECT_FLOAT_EQ(randomJumpscareDelay(5489u), 60.0f + 60.0f * float(3499211612u >> 8) / 16777216.0f);
    for (std::uint32_t seed : {0u, 1u, 7u, 5489u, 0xffffffffu}) {
        const float delay = randomJumpscareDelay(seed);
        EXPECT_GE(delay, 60.0f) << seed;
        // The upper bound is inclusive because 60 plus 60 times a fraction just below 1 can round
        // up to 120 in a float.
        EXPECT_LE(delay, 120.0f) << seed;
    }
}

TEST(JumpscareDelay, EachDrawIsPrintedAndFollowsTheRunSeed) {
    // Setting the seed restarts the sequence, so each call of this lambda yields the first three
    // delays of a new run.
    auto draws = [](std::optional<std::uint32_t> seed) {
        setRunSeed(seed);
        JumpscareDirector director;
        ConsoleCapture console;
        std::vector<float> delays;
        for (int i = 0; i < 3; ++i) {
            director.scheduleNextRandomJumpscare();
            delays.push_back(director.randomJumpscareTimer);
            EXPECT_EQ(console.outLines().back(),
                      "Next random jumpscare in: " + formatNumber(delays.back()) + " seconds");
            EXPECT_GE(delays.back(), 60.0f);
            EXPECT_LE(delays.back(), 120.0f);
        }
        EXPECT_EQ(console.outLines().size(), 3u);
        return delays;
    };
    const std::vector<float> seeded = draws(7u);
    EXPECT_EQ(draws(7u), seeded) << "the same seed must give the same delays";
    EXPECT_NE(seeded[0], seeded[1]) << "every draw of a seeded run must be its own";
    EXPECT_NE(draws(8u), seeded);
    // Without a seed the values cannot be predicted, so only the checks inside the lambda apply.
    draws(std::nullopt);
    setRunSeed(std::nullopt);
}

TEST_F(DirectorTest, VisibilityFiresOnTheEdgeIntoViewOrIntoRange) {
    ConsoleCapture console;
    // The stub's distance and alpha are set independently; the distance matters here only for the
    // printed line.
    gloamer.distance = 12.5f;
    sight(true, 0.0f);  // in view but too far to distort
    sight(true, 0.0f);
    EXPECT_TRUE(audio.calls.empty());
    sight(true, 0.3f);  // comes close enough while in view
    sight(true, 0.4f);  // stays: no new edge
    EXPECT_EQ(audio.calls, Lines{"random 0.7"});
    EXPECT_EQ(console.outLines(), Lines{"Gloamer visibility jumpscare triggered! Distance: 12.5m, Alpha: 0.3"});
    // The frame that fires sets the full 5 s and the next one takes off its 0.1 s.
    EXPECT_FLOAT_EQ(director.visibilityCooldown, 5.0f - 0.1f);
    EXPECT_FLOAT_EQ(director.previousAlpha, 0.4f);
    EXPECT_TRUE(director.wasVisible);

    // Out of view and back twice within the 5 s: still only the one.
    for (int i = 0; i < 2; ++i) {
        // These four frames of 1 s bring the cooldown from 4.9 to 0.9, so even the second return
        // comes too early.
        sight(false, 0.4f, 1.0f);
        sight(true, 0.4f, 1.0f);
    }
    EXPECT_EQ(audio.calls.size(), 1u);

    // Past the cooldown it re-arms: the next entry into view fires again.
    sight(false, 0.4f, 1.5f);
    EXPECT_LE(director.visibilityCooldown, 0.0f);
    EXPECT_EQ(audio.calls.size(), 1u) << "out of view fires nothing";
    sight(true, 0.5f);
    EXPECT_EQ(audio.calls, (Lines{"random 0.7", "random 0.7"}));
}

TEST_F(DirectorTest, InViewWhenTheCooldownEndsDoesNotFireWithoutANewEdge) {
    sight(true, 0.3f);
    // Outlasts the 5 s cooldown. What must hold back a second scare is that the previous frame was
    // already in view and in range.
    for (int i = 0; i < 60; ++i) sight(true, 0.3f);  // 6 s in view, close
    EXPECT_EQ(audio.calls, Lines{"random 0.7"});
    // An alpha of 0 counts as not sighted even though visible stays true, which is enough to allow
    // a new edge.
    sight(true, 0.0f);  // steps back out of range...
    sight(true, 0.2f);  // ...and in again while in view
    EXPECT_EQ(audio.calls, (Lines{"random 0.7", "random 0.7"}));
}

TEST_F(DirectorTest, DeathPlaysOnceLoudestAndSurvivalPlaysNone) {
    ConsoleCapture console;
    frame(0.1f, JumpscarePhase::Survived);
    frame(0.1f, JumpscarePhase::Survived);
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_FALSE(director.deathJumpscarePlayed);

    // In play this sighting would fire at 0.7; after death the only call must be the death scare
    // at 0.8.
    gloamer.visible = true;
    gloamer.alpha = 0.75f;
    for (int i = 0; i < 3; ++i) frame(0.1f, JumpscarePhase::Died);
    EXPECT_EQ(audio.calls, Lines{"random 0.8"});
    EXPECT_EQ(console.outLines(), Lines{"Death jumpscare triggered!"});
    EXPECT_TRUE(director.deathJumpscarePlayed);
    // The end screens run no clocks and take no sightings.
    EXPECT_EQ(director.randomJumpscareTimer, 100.0f);
    EXPECT_FALSE(director.wasVisible);
}

TEST_F(DirectorTest, RandomTimerRunsOnlyInPlayWithAnInitialisedGloamer) {
    ConsoleCapture console;
    frame(30.0f, JumpscarePhase::Waiting);  // loading and start screens
    EXPECT_EQ(director.randomJumpscareTimer, 100.0f);
    // An uninitialised Gloamer, no Gloamer and no audio: each must freeze the timer, or 30 s would
    // be missing from it below.
    gloamer.initialized = false;
    frame(30.0f);
    director.updateJumpscares(30.0f, player, frustum, JumpscarePhase::Playing, &audio, nullptr);
    director.updateJumpscares(30.0f, player, frustum, JumpscarePhase::Playing, nullptr, &gloamer);
    EXPECT_EQ(director.randomJumpscareTimer, 100.0f);
    gloamer.initialized = true;

    frame(60.0f);
    EXPECT_FLOAT_EQ(director.randomJumpscareTimer, 40.0f);
    EXPECT_TRUE(audio.calls.empty());
    frame(40.0f);  // reaching exactly 0 fires
    EXPECT_EQ(audio.calls, Lines{"random 0.5"});
    const Lines out = console.outLines();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "Random jumpscare triggered!");
    // The line is printed after the new delay is drawn, so the timer already holds the value it
    // names.
    EXPECT_EQ(out[1], "Next random jumpscare in: " + formatNumber(director.randomJumpscareTimer) + " seconds");
    EXPECT_GE(director.randomJumpscareTimer, 60.0f);
    EXPECT_LE(director.randomJumpscareTimer, 120.0f);
}

TEST_F(DirectorTest, VisibilityAndRandomMayFireInTheSameFrame) {
    ConsoleCapture console;
    // Less than the 0.1 s frame, so the random scare falls due in the very frame of the sighting.
    // The visibility scare is expected first.
    director.randomJumpscareTimer = 0.05f;
    sight(true, 0.5f);
    EXPECT_EQ(audio.calls, (Lines{"random 0.7", "random 0.5"}));
}

TEST_F(DirectorTest, DroneFollowsTheAlphaAndTheOverlayIsReturned) {
    // The volume runs in a straight line from 0.01 up to 0.5 at alpha 0.75. Half that alpha,
    // 0.375, gives 0.01 + 0.49 * 0.5 = 0.255, as in the calls below.
    EXPECT_FLOAT_EQ(distortedVolumeForAlpha(0.75f), 0.5f);
    gloamer.alpha = 0.75f;
    EXPECT_FLOAT_EQ(director.updateDistortion(player, true, &audio, &gloamer), 0.75f);
    EXPECT_FLOAT_EQ(director.updateDistortion(player, true, &audio, &gloamer), 0.75f);
    gloamer.alpha = 0.375f;
    EXPECT_FLOAT_EQ(director.updateDistortion(player, true, &audio, &gloamer), 0.375f);
    gloamer.alpha = 0.0f;
    EXPECT_EQ(director.updateDistortion(player, true, &audio, &gloamer), 0.0f);
    EXPECT_EQ(director.updateDistortion(player, true, &audio, &gloamer), 0.0f);
    // Five updates make four calls: the first starts the drone, later ones set its volume even
    // when unchanged, and the second update at 0 does not stop it again.
    EXPECT_EQ(audio.calls, (Lines{"drone play 0.5", "drone volume 0.5", "drone volume 0.255", "drone stop"}));
}

TEST_F(DirectorTest, DistortionOffDrawsNothingAndStopsTheDroneEvenWithTheGloamerClose) {
    gloamer.alpha = 0.75f;
    director.updateDistortion(player, true, &audio, &gloamer);
    EXPECT_EQ(director.updateDistortion(player, false, &audio, &gloamer), 0.0f);
    // Repeated to show that a stopped drone is not stopped a second time.
    EXPECT_EQ(director.updateDistortion(player, false, &audio, &gloamer), 0.0f);
    EXPECT_EQ(audio.calls, (Lines{"drone play 0.5", "drone stop"}));
}

TEST_F(DirectorTest, WithoutAnInitialisedGloamerThereIsNoOverlayAndNoDrone) {
    gloamer.alpha = 0.75f;
    gloamer.initialized = false;
    EXPECT_EQ(director.updateDistortion(player, true, &audio, &gloamer), 0.0f);
    EXPECT_EQ(director.updateDistortion(player, true, &audio, nullptr), 0.0f);
    EXPECT_TRUE(audio.calls.empty());
    // Without sound the overlay still shows.
    gloamer.initialized = true;
    EXPECT_FLOAT_EQ(director.updateDistortion(player, true, nullptr, &gloamer), 0.75f);
}

TEST_F(DirectorTest, StartAndTestKeys) {
    ConsoleCapture console;
    // The start scare asks for jumpscare 0, the test key for a random one. With null audio neither
    // records a call, and the start scare does not print its line either.
    director.playStartJumpscare(&audio);
    director.playTestJumpscare(&audio);
    director.playStartJumpscare(nullptr);
    director.playTestJumpscare(nullptr);
    EXPECT_EQ(audio.calls, (Lines{"jumpscare 0 0.6", "random 0.7"}));
    EXPECT_EQ(console.outLines(), Lines{"Game start jumpscare triggered!"});
}

// The audio manager without a device has no sounds: every jumpscare fails to play, and still counts.
TEST_F(DirectorTest, AJumpscareThatCannotPlayStillCounts) {
    AudioManager manager;
    ManagerJumpscareAudio silent(manager);
    ConsoleCapture console;
    director.randomJumpscareTimer = 0.05f;
    gloamer.visible = true;
    gloamer.alpha = 0.5f;
    director.updateJumpscares(0.1f, player, frustum, JumpscarePhase::Playing, &silent, &gloamer);
    // The cooldown starts although no sound was played. It is exactly 5 because the firing frame
    // takes nothing off it.
    EXPECT_FLOAT_EQ(director.visibilityCooldown, 5.0f);
    EXPECT_GE(director.randomJumpscareTimer, 60.0f);
    director.updateJumpscares(0.1f, player, frustum, JumpscarePhase::Died, &silent, &gloamer);
    EXPECT_TRUE(director.deathJumpscarePlayed);
    // One line for each of the three failed scares: visibility, random and death.
    EXPECT_EQ(console.errLines(), Lines(3, "No jumpscare sounds available or sounds are muted"));
    const Lines out = console.outLines();
    // The line at index 2 announces the next random delay, whose value varies, so it is not
    // compared.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "Gloamer visibility jumpscare triggered! Distance: 30m, Alpha: 0.5");
    EXPECT_EQ(out[1], "Random jumpscare triggered!");
    EXPECT_EQ(out[3], "Death jumpscare triggered!");
}

}  // namespace
