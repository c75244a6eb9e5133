// The whole game played from input scripts on a fixed seed: a win on Normal and a death on Extreme.
#include "GameRun.h"

#include <gtest/gtest.h>

namespace {

// Takes bare capture names: "key_taken" is looked up as frame_key_taken.ppm and
// frame_key_taken.png in the run's folder. Only existence is checked, and a missing file does not
// stop the loop, so one run reports every absent capture.
void expectCaptures(const GameRun& r, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        EXPECT_TRUE(std::filesystem::exists(r.folder / ("frame_" + name + ".ppm"))) << name;
        EXPECT_TRUE(std::filesystem::exists(r.folder / ("frame_" + name + ".png"))) << name;
    }
}

// A capture looks like its reviewed reference: on average within a few levels per channel, which
// allows another GL driver's rounding but not a moved camera, a missing object or a wrong light.
void expectLooksLikeReference(const GameRun& r, const std::string& capture, const std::string& reference) {
    const auto difference = meanPixelDifference(r.folder / ("frame_" + capture + ".png"), referenceFrame(reference));
    // Guards the dereference below. A fatal assertion leaves only this helper, so the calling test
    // still goes on to its next reference.
    ASSERT_TRUE(difference) << capture << ": missing, unreadable or of another size than " << reference;
    // The bound is strict: a mean of 3.9 passes, 4.0 fails.
    EXPECT_LT(*difference, 4.0) << capture << " against " << reference;
}

TEST(Playthrough, WalksToTheKeyThePowerAndTheHouseAndSurvives) {
    // Keeps the default seed 7 and 240x240 window; the references compared below were captured at
    // that size, so another size would fail the comparison.
    GameRun r = playScript("full_game", "full_game.txt");
    // Stops the test here, as the checks below mean little after a failed run, and shows the
    // game's stderr as the reason.
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    EXPECT_EQ(missingInOrder(r.out, {"Selected difficulty: Normal",
                                     "Game start jumpscare triggered!",
                                     "Starting game with Normal difficulty",
                                     "Loaded gloamer script for selected difficulty",
                                     "HUD message: Picked up: Key",
                                     "HUD message: Power activated!",
                                     "Background music stopped due to survival"}),
              "");
    // Checked apart from the ordered list, so the test does not fix when this message comes
    // relative to the others.
    EXPECT_TRUE(hasLine(r.out, "HUD message: Entered house!"));
    EXPECT_FALSE(hasLine(r.out, "Background music stopped due to death"));
    EXPECT_FALSE(hasLine(r.out, "Death jumpscare triggered!")) << "surviving plays no death jumpscare";
    expectCaptures(r, {"key_ahead", "key_reached", "key_taken", "plant_ahead", "power_on", "house_ahead",
                       "house_entered", "survival_fading", "survived"});
    expectLooksLikeReference(r, "key_reached", "full_game_key_reached");
    expectLooksLikeReference(r, "power_on", "full_game_power_on");
    expectLooksLikeReference(r, "house_entered", "full_game_house_entered");
}

TEST(Playthrough, GloamerCatchesAPlayerWhoStandsStill) {
    GameRun r = playScript("stand_still_extreme", "stand_still_extreme.txt");
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    // The two capture lines tie the pictures to the events: "waiting" must be written before the
    // death and "caught" after the jumpscare. Their paths start with the run's folder because
    // runGame passes folder/frame as the filename prefix.
    EXPECT_EQ(missingInOrder(r.out, {"Selected difficulty: Extreme",
                                     "Game start jumpscare triggered!",
                                     "Starting game with Extreme difficulty",
                                     "Loaded gloamer script for selected difficulty",
                                     "Captured frame " + (r.folder / "frame_waiting").string() + ".ppm",
                                     "Background music stopped due to death",
                                     "Death jumpscare triggered!",
                                     "Captured frame " + (r.folder / "frame_caught").string() + ".ppm"}),
              "");
    // The ordered list shows that the jumpscare fired; the count also rules out a second trigger.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), "Death jumpscare triggered!"), 1);
    EXPECT_FALSE(hasLine(r.out, "Background music stopped due to survival"));
    expectCaptures(r, {"waiting", "caught", "death_fading", "death_picture"});
    expectLooksLikeReference(r, "caught", "stand_still_extreme_caught");
}

}  // namespace
