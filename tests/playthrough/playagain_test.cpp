// Pause and play again, played from a script: a paused game stands still under its menu, and the
// game after a death is a fresh start on the run's next seed, won like the first game of that seed.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

double difference(const GameRun& r, const std::string& capture, const std::filesystem::path& other) {
    const auto d = meanPixelDifference(r.folder / ("frame_" + capture + ".png"), other);
    EXPECT_TRUE(d) << capture << " against " << other << ": missing, unreadable or of another size";
    return d.value_or(255.0);
}

TEST(Playthrough, PausesResumesDiesPlaysAgainOnTheNextSeedAndSurvives) {
    GameRun r = playScript("pause_and_play_again", "pause_and_play_again.txt", 6);
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    EXPECT_EQ(missingInOrder(r.out, {"Selected difficulty: Extreme",
                                     "Starting game with Extreme difficulty",
                                     "Game paused",
                                     "Game resumed",
                                     "Background music stopped due to death",
                                     "Death jumpscare triggered!",
                                     "Play again: new world from run seed 7",
                                     "Generating scene objects...",
                                     "Next random jumpscare in: 105.432 seconds",
                                     "Started playing background music at volume 0.1",
                                     "Options opened",
                                     "Options closed",
                                     "Selected difficulty: Normal",
                                     "Game start jumpscare triggered!",
                                     "Starting game with Normal difficulty",
                                     "HUD message: Picked up: Key",
                                     "HUD message: Power activated!",
                                     "Background music stopped due to survival",
                                     "HUD message: Entered house!"}),
              "");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), "Game paused"), 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), "Death jumpscare triggered!"), 1);

    // A second apart in game time, with W held all along, the paused world has not moved (the
    // same row chosen again).
    EXPECT_LT(difference(r, "still_paused", r.folder / "frame_paused.png"), 0.01);
    // The dimmed world under the menu, as reviewed.
    EXPECT_LT(difference(r, "paused", referenceFrame("pause_and_play_again_paused")), 4.0);
    // Choosing another row shows.
    EXPECT_GT(difference(r, "quit_chosen", r.folder / "frame_paused.png"), 0.01);
    // The options screen over the start picture, the brightness row chosen, as reviewed.
    EXPECT_LT(difference(r, "options", referenceFrame("pause_and_play_again_options")), 4.0);
    // The second game is the first game of seed 7: the same world, objectives and frames.
    for (const char* frame : {"key_reached", "power_on", "house_entered"})
        EXPECT_LT(difference(r, frame, referenceFrame(std::string("full_game_") + frame)), 4.0) << frame;
}

}  // namespace
