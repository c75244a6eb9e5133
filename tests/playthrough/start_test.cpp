// The real game driven by an input script: start screen, difficulty, start, and repeatability.
#include "GameRun.h"

#include <gtest/gtest.h>

namespace {

TEST(Playthrough, ChoosesHardAndStartsTheGame) {
    GameRun r = playScript("start_hard", "start_hard.txt");
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    EXPECT_EQ(missingInOrder(r.out, {":::::: WELCOME TO VESK GLOAMER ::::::",
                                     "Loading complete! Show start screen.",
                                     "Selected difficulty: Hard",
                                     "Game start jumpscare triggered!",
                                     "Starting game with Hard difficulty"}),
              "");
    const bool loaded = hasLine(r.out, "Loaded gloamer script for selected difficulty");
    const bool failed = hasLine(r.out, "Failed to load gloamer script for selected difficulty");
    EXPECT_TRUE(loaded != failed) << "exactly one of the two script lines";
    for (const char* capture : {"frame_start_screen", "frame_playing"}) {
        EXPECT_TRUE(std::filesystem::exists(r.folder / (std::string(capture) + ".ppm"))) << capture;
        EXPECT_TRUE(std::filesystem::exists(r.folder / (std::string(capture) + ".png"))) << capture;
    }
}

TEST(Playthrough, SameSeedAndScriptGiveTheSameLinesAndFrames) {
    // The stand-still run exercises the scene layout, the physics, the Gloamer's script, the audio
    // manager's picks and the death turn; two runs must agree line for line and pixel for pixel.
    GameRun a = playScript("repeat_a", "stand_still_extreme.txt", 1234);
    GameRun b = playScript("repeat_b", "stand_still_extreme.txt", 1234);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    // Only the lines naming the capture files differ (their folders do).
    auto strip = [](std::vector<std::string> lines) {
        for (auto& l : lines)
            if (l.rfind("Captured frame ", 0) == 0) l = l.substr(l.rfind('/') + 1);
        return lines;
    };
    EXPECT_EQ(strip(a.out), strip(b.out));
    EXPECT_EQ(a.err, b.err);
    for (const char* capture : {"frame_waiting.ppm", "frame_caught.ppm", "frame_death_fading.ppm"})
        EXPECT_TRUE(slurpFile(a.folder / capture) == slurpFile(b.folder / capture)) << capture;
}

TEST(Playthrough, RefusesAMalformedScriptBeforeAnyWindow) {
    TempDir dir;
    const auto script = dir.write("bad.txt", "1 tap 2\n2.5 tap ENTER\n2 capture x\n");
    GameRun r = runGame("refused", "--script '" + script.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::vector<std::string>{"Input script refused: " + script.string() +
                                              ":3: time 2 is earlier than the line before"});
    EXPECT_EQ(r.out, std::vector<std::string>{":::::: WELCOME TO VESK GLOAMER ::::::"}) << "no window was opened";
}

TEST(Playthrough, FixedFrameTimeDecidesFramesCapturesAndTheEnd) {
    // 0.1 s frames: the loading picture ends after 20 frames and the run after 25, whatever the clock.
    GameRun r = runGame("fixed_time", "--fixed_dt 0.1 --capture_at 0.35 --quit_after 2.5 --frame_stats");
    ASSERT_EQ(r.status, 0) << slurpFile(r.folder / "stderr.txt");
    EXPECT_TRUE(hasLine(r.out, "Loading complete! Show start screen."));
    EXPECT_TRUE(hasLine(r.out, "Captured frame " + (r.folder / "frame_t0.35").string() + ".ppm"));
    EXPECT_TRUE(std::filesystem::exists(r.folder / "frame_t0.35.png"));
    std::vector<std::string> stats;
    for (const auto& line : r.out)
        if (line.rfind("Frame statistics", 0) == 0) stats.push_back(line.substr(0, line.find(',')));
    const std::vector<std::string> expected = {"Frame statistics (real time): 25 frames",
                                               "Frame statistics (playing frame real time): 0 frames",
                                               "Frame statistics (playing frame CPU): 0 frames"};
    EXPECT_EQ(stats, expected);
}

}  // namespace
