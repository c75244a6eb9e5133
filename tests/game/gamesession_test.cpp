#include "game/GameSession.h"

#include "support/GameFakes.h"
#include "support/TestSupport.h"
#include "world/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

SceneObject objectAt(const glm::vec3& center, ObjectKind kind) {
    return SceneObject(glm::vec3(0.0f), 1.0f, glm::translate(glm::mat4(1.0f), center), kind);
}

// One session with a Gloamer, audio and a scene: a key 3 m straight ahead of the camera, the
// power plant behind it.
struct SessionFrameTest : ::testing::Test {
    GameSession session;
    StubGloamer gloamer;
    RecordingAudio audio;
    std::vector<SceneObject> objects{objectAt({0, 0, -3}, ObjectKind::Key),
                                     objectAt({0, 0, 5}, ObjectKind::PowerPlant)};
    SessionFrame frame;

    void SetUp() override {
        session.progress = std::make_unique<GameProgress>();
        session.jumpscares.randomJumpscareTimer = 100.0f;
        frame.dt = 0.1f;
        frame.playerYawPitch = glm::vec2(-90.0f, 10.0f);
        frame.gloamerLookAt = {0, 0, 3};
    }
    SessionEvents step() { return session.step(frame, {&audio, &gloamer, &objects}); }
    void completeAll() {
        for (Objective o : {Objective::KeyFound, Objective::PowerActivated, Objective::HouseEntered})
            session.progress->complete(o);
    }
};

TEST_F(SessionFrameTest, EndingsComeDeathFirstAndSetTheJumpscarePhase) {
    struct Case {
        const char* name;
        float distance;
        bool gloamerReady;
        bool allDone;
        bool player;
        std::vector<GameEnd> ends;
        Lines sounds;
        Lines console;
    };
    const Lines deathLines{"Background music stopped due to death", "Death jumpscare triggered!"};
    const std::vector<Case> cases{
        {"still playing", 10.0f, true, false, true, {}, {}, {}},
        {"4 m is not yet caught", 4.0f, true, false, true, {}, {}, {}},
        {"caught", 3.99f, true, false, true, {GameEnd::Died}, {"music stop", "drone stop", "random 0.8"}, deathLines},
        {"caught without a player", 1.0f, true, false, false, {GameEnd::Died},
         {"music stop", "drone stop", "random 0.8"}, deathLines},
        {"a Gloamer without a body catches no one", 0.0f, false, false, true, {}, {}, {}},
        {"survived: no jumpscare", 10.0f, true, true, true, {GameEnd::Survived}, {"music stop"},
         {"Background music stopped due to survival"}},
        {"caught on the last objective: both, death first", 1.0f, true, true, true,
         {GameEnd::Died, GameEnd::Survived},
         {"music stop", "drone stop", "music stop", "random 0.8"},
         {"Background music stopped due to death", "Background music stopped due to survival",
          "Death jumpscare triggered!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session = GameSession{};
        SetUp();
        audio = RecordingAudio{};
        session.endFade = 0.7f;
        gloamer.distance = c.distance;
        gloamer.initialized = c.gloamerReady;
        if (c.allDone) completeAll();
        if (!c.player) frame.playerYawPitch.reset();
        frame.distortion = false;  // keeps the drone out of the sounds

        ConsoleCapture console;
        const SessionEvents events = step();
        EXPECT_EQ(events.ends, c.ends);
        EXPECT_EQ(audio.calls, c.sounds);
        EXPECT_EQ(console.outLines(), c.console);

        const bool died = !c.ends.empty() && c.ends.front() == GameEnd::Died;
        EXPECT_EQ(session.controlsLocked, died);
        EXPECT_EQ(session.deathTurn.active(), died && c.player);
        EXPECT_FLOAT_EQ(session.endFade, c.ends.empty() ? 0.7f : 0.0f);
        // The random clock runs only while playing.
        EXPECT_FLOAT_EQ(session.jumpscares.randomJumpscareTimer, c.ends.empty() && c.gloamerReady ? 99.9f : 100.0f);
    }
}

TEST_F(SessionFrameTest, DeathTurnStartsFromThePlayerTowardsTheGloamer) {
    gloamer.distance = 1.0f;
    step();
    ASSERT_TRUE(session.deathTurn.active());
    // From yaw -90 to +90 is a half turn either way; pitch 10 to 0. Half way through:
    const glm::vec2 mid = session.deathTurn.advance(deathTurnTime / 2.0f);
    EXPECT_NEAR(std::abs(mid.x), 0.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 5.0f, 1e-3f);
}

TEST_F(SessionFrameTest, TargetAndOutlineFollowTheCameraAndWhatCanBeUsed) {
    struct Case {
        const char* name;
        bool physicsCamera;
        bool outlines;
        bool player;
        glm::vec3 direction;
        std::int32_t target;
        std::int32_t outline;
    };
    const std::vector<Case> cases{
        {"the key ahead", true, true, true, {0, 0, -1}, 0, 0},
        {"outlines off", true, false, true, {0, 0, -1}, 0, -1},
        {"the power plant needs the key", true, true, true, {0, 0, 1}, 1, -1},
        {"looking away", true, true, true, {1, 0, 0}, -1, -1},
        {"orbit camera", false, true, true, {0, 0, -1}, -1, -1},
        {"no player", true, true, false, {0, 0, -1}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.physicsCamera = c.physicsCamera;
        frame.outlines = c.outlines;
        frame.viewDirection = c.direction;
        frame.playerYawPitch.reset();
        if (c.player) frame.playerYawPitch = glm::vec2(0.0f);
        session.targetIndex = 7;
        const SessionEvents events = step();
        EXPECT_EQ(session.targetIndex, c.target);
        EXPECT_EQ(events.outlineIndex, c.outline);
    }
}

TEST_F(SessionFrameTest, ClickUsesLastFramesTargetAndItsMessageCountsDownOnShownFrames) {
    frame.viewDirection = {0, 0, -1};
    step();
    ASSERT_EQ(session.targetIndex, 0);
    const InteractionOutcome outcome = session.click(objects);
    EXPECT_TRUE(outcome.used && outcome.removed);
    EXPECT_EQ(session.message.text, "Picked up: Key");
    EXPECT_EQ(session.targetIndex, -1);

    // 2 s of message: a frame the HUD does not show leaves it, the others count it down.
    frame.hudShown = false;
    frame.dt = 1.5f;
    step();
    EXPECT_FLOAT_EQ(session.message.timer, 2.0f);
    frame.hudShown = true;
    step();
    EXPECT_EQ(session.message.text, "Picked up: Key");
    frame.dt = 0.5f;
    step();
    EXPECT_EQ(session.message.text, "");

    // Without progress (before start-up) a click does nothing.
    GameSession empty;
    EXPECT_FALSE(empty.click(objects).used);
}

TEST_F(SessionFrameTest, DistortionAlphaAndDroneComeFromTheGloamersNearness) {
    gloamer.alpha = 0.75f;
    step();
    EXPECT_FLOAT_EQ(session.distortionAlpha, 0.75f);
    EXPECT_EQ(audio.calls, (Lines{"drone play 0.5"}));
    frame.distortion = false;
    step();
    EXPECT_FLOAT_EQ(session.distortionAlpha, 0.0f);
    EXPECT_EQ(audio.calls.back(), "drone stop");
}

}  // namespace
