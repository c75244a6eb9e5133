/*
 * Checks the rules a game session applies frame by frame, against recorded audio calls and a stub
 * Gloamer whose distance, alpha and readiness a test sets directly. A test fills in the frame's
 * inputs, calls step, and then reads the returned events, the session's fields, the audio calls
 * and the captured console lines. The target a step picks stays in the session and is what a later
 * click uses. Table tests put a new session in place for a case where leftovers would matter, and
 * the last test compares a restarted session with a fresh one.
 */
#include "game/GameSession.h"

#include "core/RandomSeed.h"
#include "support/GameFakes.h"
#include "support/TestSupport.h"
#include "world/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The bounding sphere has radius 1 about the local origin and the matrix alone moves it, so
// `center` is also where the sphere ends up in the world.
SceneObject objectAt(const glm::vec3& center, ObjectKind kind) {
    return SceneObject(glm::vec3(0.0f), 1.0f, glm::translate(glm::mat4(1.0f), center), kind);
}

// One session with a Gloamer, audio and a scene: a key 3 m straight ahead of the camera, the
// power plant behind it.
struct SessionFrameTest : ::testing::Test {
    GameSession session;
    StubGloamer gloamer;
    RecordingAudio audio;
    // The order matters: the tests name targets by index, 0 for the key and 1 for the power plant.
    std::vector<SceneObject> objects{objectAt({0, 0, -3}, ObjectKind::Key),
                                     objectAt({0, 0, 5}, ObjectKind::PowerPlant)};
    SessionFrame frame;

    // Also called by hand between the cases of a table. It must come after a new session is
    // assigned, since that one has no progress yet, and before a case's own changes, which it
    // would overwrite.
    void SetUp() override {
        session.progress = std::make_unique<GameProgress>();
        // Long enough that no random jumpscare falls due within a test's few frames of 0.1 s; a
        // case that wants one shortens it.
        session.jumpscares.randomJumpscareTimer = 100.0f;
        frame.dt = 0.1f;
        frame.playerYawPitch = glm::vec2(-90.0f, 10.0f);
        frame.gloamerLookAt = {0, 0, 3};
    }
    SessionEvents step() { return session.step(frame, {&audio, &gloamer, &objects}); }
    // With these three done the session counts the game as survived on its next playing step.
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
    // Shared by the two plain death cases. When survival falls in the same frame its line comes
    // between these two, because the jumpscare is triggered after both endings have been handled.
    const Lines deathLines{"Background music stopped due to death", "Death jumpscare triggered!"};
    // The catch distance is exclusive: 4.0 m goes on playing and 3.99 m is death. In the last case
    // both endings stop the music, so "music stop" is recorded twice, and the jumpscare sound
    // still comes last and once.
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
        // The order is needed: the new session gets its progress and timer from SetUp, which also
        // gives back the player angles that an earlier case may have removed. The case's own
        // values follow.
        session = GameSession{};
        SetUp();
        audio = RecordingAudio{};
        // A value that neither a fresh session nor an ending leaves behind, so the check below can
        // tell an untouched fade from one set back to 0.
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
        // Only death locks the controls; surviving leaves them free.
        EXPECT_EQ(session.controlsLocked, died);
        // The turn starts from the player's own angles. Without a player the death still counts
        // and still locks the controls, but there is nothing to turn.
        EXPECT_EQ(session.deathTurn.active(), died && c.player);
        EXPECT_FLOAT_EQ(session.endFade, c.ends.empty() ? 0.7f : 0.0f);
        // The random clock runs only while playing.
        EXPECT_FLOAT_EQ(session.jumpscares.randomJumpscareTimer, c.ends.empty() && c.gloamerReady ? 99.9f : 100.0f);
    }
}

TEST_F(SessionFrameTest, DeathTurnStartsFromThePlayerTowardsTheGloamer) {
    // Within the catch distance, so this one step brings the death and begins the turn.
    gloamer.distance = 1.0f;
    step();
    ASSERT_TRUE(session.deathTurn.active());
    // From yaw -90 to +90 is a half turn either way; pitch 10 to 0. Half way through:
    const glm::vec2 mid = session.deathTurn.advance(deathTurnTime / 2.0f);
    // Yaw has covered 90 of its 180 degrees, from -90 to 0, and pitch has gone from 10 to 5 on its
    // way to 0.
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
    // A target needs the physics camera, a player and something ahead. An outline needs more:
    // outlines switched on and an object that can be used now. The power plant without the key is
    // therefore target 1 but outline -1.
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
        // The angles are the same for both directions that find something, so the pick follows
        // viewDirection; the angles matter here only by being present.
        if (c.player) frame.playerYawPitch = glm::vec2(0.0f);
        // An index no object has, left as if from an earlier frame. Where nothing is hit, step
        // must overwrite it with -1 and not just leave it alone.
        session.targetIndex = 7;
        const SessionEvents events = step();
        EXPECT_EQ(session.targetIndex, c.target);
        EXPECT_EQ(events.outlineIndex, c.outline);
    }
}

TEST_F(SessionFrameTest, ClickUsesLastFramesTargetAndItsMessageCountsDownOnShownFrames) {
    frame.viewDirection = {0, 0, -1};
    // A click does no picking of its own, so a step has to find the key first.
    step();
    ASSERT_EQ(session.targetIndex, 0);
    const InteractionOutcome outcome = session.click(objects);
    EXPECT_TRUE(outcome.used && outcome.removed);
    EXPECT_EQ(session.message.text, "Picked up: Key");
    // The target is dropped at once, so the index of the key just taken is not used again before
    // the next step picks anew.
    EXPECT_EQ(session.targetIndex, -1);

    // 2 s of message: a frame the HUD does not show leaves it, the others count it down.
    frame.hudShown = false;
    // The hidden frame leaves 2.0 s. The first shown one takes 1.5 and leaves 0.5 with the text
    // still up; the next takes 0.5, and reaching exactly 0 clears the text.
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
    // The whole record is compared, so one step makes a single drone call. Its number is not the
    // alpha itself: 0.75 gives 0.5 here.
    EXPECT_EQ(audio.calls, (Lines{"drone play 0.5"}));
    // The stub still reports 0.75, so the zero alpha and the stopped drone come from the switch
    // alone.
    frame.distortion = false;
    step();
    EXPECT_FLOAT_EQ(session.distortionAlpha, 0.0f);
    EXPECT_EQ(audio.calls.back(), "drone stop");
}

// Everything a frame can move, to compare a session before and after.
struct SessionSnapshot {
    std::string message;
    float messageTimer;
    float randomDelay;
    float cooldown;
    bool locked;
    float alpha;
    std::int32_t target;
    std::size_t ends;
    // Sounds and console lines are kept as whole histories, so a single extra call or line makes
    // two snapshots differ.
    Lines sounds;
    Lines console;
    // Ties references to the fields so that == compares them one by one. A field added to the
    // struct is compared only once it is listed here too.
    auto tied() const {
        return std::tie(message, messageTimer, randomDelay, cooldown, locked, alpha, target, ends, sounds, console);
    }
    bool operator==(const SessionSnapshot& o) const { return tied() == o.tied(); }
};

TEST_F(SessionFrameTest, NoTimerRunsAndNothingHappensWhilePaused) {
    struct Case {
        const char* name;
        // What would move in a playing frame.
        std::function<void(SessionFrameTest&)> arrange;
        // The frame's work: the whole step, or only the end of a frame the HUD shows.
        bool wholeStep;
    };
    // Each case puts the session or the stub close to a change that one frame of 0.1 s can bring
    // about, such as a message with 0.05 s left. The cases with false call the end of the frame
    // directly.
    const std::vector<Case> cases{
        {"the HUD message counts down", [](SessionFrameTest& t) { t.session.message = {"Power activated!", 0.05f}; },
         true},
        {"the message counts down at the end of a shown frame",
         [](SessionFrameTest& t) { t.session.message = {"Picked up: Key", 1.0f}; }, false},
        {"the random jumpscare's delay runs out",
         [](SessionFrameTest& t) { t.session.jumpscares.randomJumpscareTimer = 0.05f; }, true},
        {"the sighting cooldown runs", [](SessionFrameTest& t) { t.session.jumpscares.visibilityCooldown = 3.0f; },
         true},
        {"the Gloamer comes into view close by",
         [](SessionFrameTest& t) {
             t.gloamer.visible = true;
             t.gloamer.alpha = 0.5f;
         },
         true},
        {"the drone follows the Gloamer's nearness", [](SessionFrameTest& t) { t.gloamer.alpha = 0.75f; }, false},
        {"the Gloamer is within reach", [](SessionFrameTest& t) { t.gloamer.distance = 1.0f; }, true},
        {"the last objective is done", [](SessionFrameTest& t) { t.completeAll(); }, true},
        {"the target is picked afresh", [](SessionFrameTest& t) { t.session.targetIndex = 1; }, true},
    };
    for (const Case& c : cases) {
        // Both runs start from the same arrangement, and only the pause differs between them.
        for (bool paused : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (paused ? ", paused" : ", playing"));
            session = GameSession{};
            gloamer = StubGloamer{};
            audio = RecordingAudio{};
            SetUp();
            c.arrange(*this);
            session.paused = paused;
            // Copies the values out, so `before` does not follow the session as it changes. The
            // values must stand in the order of SessionSnapshot's fields.
            auto snapshot = [&](std::size_t ends, const ConsoleCapture& console) {
                return SessionSnapshot{session.message.text, session.message.timer,
                                       session.jumpscares.randomJumpscareTimer, session.jumpscares.visibilityCooldown,
                                       session.controlsLocked, session.distortionAlpha, session.targetIndex, ends,
                                       audio.calls, console.outLines()};
            };
            ConsoleCapture console;
            // Taken after the arranging, so that what a case sets up does not itself count as
            // movement.
            const SessionSnapshot before = snapshot(0, console);
            std::size_t ends = 0;
            // finishFrame is also called without step around it, so it has to respect the pause
            // itself.
            if (c.wholeStep)
                ends = step().ends.size();
            else
                session.finishFrame(frame.dt, frame.cameraPosition, true, &audio, &gloamer);
            // Playing, each case moves something; paused, nothing moves.
            EXPECT_EQ(snapshot(ends, console) == before, paused);
        }
    }
}

TEST(GameSessionStartOver, LeavesTheGameOfAFreshStartOnTheSameDifficulty) {
    // The same seed is set before each session is made and again before startOver, so that each of
    // them draws its first random delay from the start of the same sequence.
    setRunSeed(11u);
    // What start-up makes: a session with its progress and the first random delay drawn.
    GameSession fresh;
    fresh.progress = std::make_unique<GameProgress>();
    fresh.jumpscares.scheduleNextRandomJumpscare();

    // A game played to its end: every objective, the key carried, a message up, a death.
    setRunSeed(11u);
    GameSession played;
    played.progress = std::make_unique<GameProgress>();
    played.jumpscares.scheduleNextRandomJumpscare();
    played.difficulty = Difficulty::Extreme;
    for (Objective o : {Objective::KeyFound, Objective::PowerActivated, Objective::HouseEntered})
        played.progress->complete(o);
    played.inventory.add(ObjectKind::Key);
    played.message = {"Entered house!", 1.5f};
    // A second draw, shortened by 30 s, stands for a game well under way; startOver must replace
    // this timer and not keep it.
    played.jumpscares.scheduleNextRandomJumpscare();
    played.jumpscares.randomJumpscareTimer -= 30.0f;
    played.jumpscares.visibilityCooldown = 4.0f;
    played.jumpscares.previousAlpha = 0.6f;
    played.jumpscares.wasVisible = true;
    played.jumpscares.deathJumpscarePlayed = true;
    played.deathTurn.begin({10.0f, 0.0f}, {100.0f, 5.0f});
    played.targetIndex = 3;
    played.controlsLocked = true;
    played.endFade = 1.0f;
    played.distortionAlpha = 0.4f;
    played.paused = true;
    // Kept to show that startOver resets this very object: a new one would leave pointers held
    // elsewhere dangling.
    const GameProgress* progressBefore = played.progress.get();

    // The next game of a seeded run draws its delays as the first game did, from its own seed.
    setRunSeed(11u);
    ConsoleCapture console;
    played.startOver();
    // Takes the fixed seed away again, so that it does not carry over to tests run after this one.
    setRunSeed(std::nullopt);

    EXPECT_EQ(played.difficulty, Difficulty::Extreme) << "the difficulty chosen stays";
    EXPECT_EQ(played.progress.get(), progressBefore) << "reset in place: gGameProgress stays valid";
    for (Objective o : {Objective::KeyFound, Objective::PowerActivated, Objective::HouseEntered})
        EXPECT_EQ(played.progress->isDone(o), fresh.progress->isDone(o));
    EXPECT_FALSE(played.progress->allDone());
    EXPECT_EQ(played.inventory.items(), fresh.inventory.items());
    EXPECT_EQ(played.message.text, fresh.message.text);
    EXPECT_FLOAT_EQ(played.message.timer, fresh.message.timer);
    EXPECT_FLOAT_EQ(played.jumpscares.randomJumpscareTimer, fresh.jumpscares.randomJumpscareTimer);
    // Exactly one line is expected, so startOver announces a single new delay, the one a fresh
    // start drew.
    EXPECT_EQ(console.outLines(), (Lines{"Next random jumpscare in: " +
                                         formatNumber(fresh.jumpscares.randomJumpscareTimer) + " seconds"}));
    EXPECT_FLOAT_EQ(played.jumpscares.visibilityCooldown, 0.0f);
    EXPECT_FLOAT_EQ(played.jumpscares.previousAlpha, 0.0f);
    EXPECT_FALSE(played.jumpscares.wasVisible);
    EXPECT_FALSE(played.jumpscares.deathJumpscarePlayed) << "the next death plays its jumpscare";
    EXPECT_FALSE(played.deathTurn.active());
    // A turn has two states to clear, active and tracking, and both must be off before the next
    // game.
    EXPECT_FALSE(played.deathTurn.tracking());
    EXPECT_EQ(played.targetIndex, -1);
    EXPECT_FALSE(played.controlsLocked);
    EXPECT_FLOAT_EQ(played.endFade, 0.0f);
    EXPECT_FLOAT_EQ(played.distortionAlpha, 0.0f);
    EXPECT_FALSE(played.paused);

    // A session that never had a progress gets one.
    GameSession bare;
    // Here there is no progress to reset in place, so startOver has to create it.
    bare.startOver();
    ASSERT_NE(bare.progress, nullptr);
    EXPECT_FALSE(bare.progress->isDone(Objective::KeyFound));
}

}  // namespace
