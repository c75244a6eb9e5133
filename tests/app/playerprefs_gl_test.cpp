// The player's settings file in the running game: its brightness and field of view change the
// picture, the volume keys save it, and a scripted run that names no file neither reads nor writes one.
#include "support/GameProcess.h"
#include "support/ImageCompare.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Start on Normal, look at the first playing frames, raise the volume once.
const char* const kScript =
    "2.2 tap 1\n"
    "2.4 tap ENTER\n"
    "3.5 capture playing\n"
    "3.6 tap PERIOD\n"
    "3.8 quit\n";

struct PrefsRun {
    GameProcess process;
    fs::path frame;
};

// One seeded run of kScript in a 160 x 160 window; `extra` adds options, `env` prefixes the command.
PrefsRun play(const std::string& name, const std::string& extra, const std::string& env = "") {
    const fs::path folder = testOutputDir() / "playerprefs" / name;
    const fs::path script = testOutputDir() / "playerprefs" / "script.txt";
    fs::create_directories(script.parent_path());
    std::ofstream(script) << kScript;
    PrefsRun r;
    r.process = runGameProcess(folder,
                               "--seed 7 --fixed_dt 0.0166667 --window_size 160x160 --script '" + script.string() +
                                   "' --filename '" + (folder / "frame").string() + "' " + extra,
                               env);
    r.frame = folder / "frame_playing.png";
    return r;
}

// Mean of every channel of a plain PPM (0 to 255).
double meanLevel(const fs::path& ppm) {
    std::istringstream in(slurpFile(ppm));
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    double sum = 0.0;
    long count = 0;
    for (int v = 0; in >> v; ++count) sum += v;
    return count ? sum / static_cast<double>(count) : -1.0;
}

fs::path ppmOf(const fs::path& png) { return fs::path(png).replace_extension(".ppm"); }

std::string fileText(const fs::path& p) { return fs::exists(p) ? slurpFile(p) : ""; }

TEST(PlayerPrefsGame, BrightnessAndFieldOfViewChangeThePicture) {
    TempDir dir;
    const fs::path bright = dir.write("bright.ini", "[display]\nbrightness = 2\n");
    const fs::path wide = dir.write("wide.ini", "[display]\nfov = 100\n");
    const fs::path dark = dir.write("dark.ini", "[display]\nbrightness = 0.5\n");
    const PrefsRun plain = play("plain", "");
    const PrefsRun lighter = play("bright", "--settings '" + bright.string() + "'");
    const PrefsRun wider = play("wide", "--settings '" + wide.string() + "'");
    const PrefsRun darker = play("dark", "--settings '" + dark.string() + "'");
    for (const PrefsRun* r : {&plain, &lighter, &wider, &darker}) ASSERT_EQ(r->process.status, 0) << r->frame;

    // The console is the same whatever the file says (only the capture's own name differs).
    EXPECT_EQ(plain.process.out.size(), lighter.process.out.size());
    EXPECT_EQ(lighter.process.err, plain.process.err);

    const double level = meanLevel(ppmOf(plain.frame));
    EXPECT_GT(meanLevel(ppmOf(lighter.frame)), level * 1.5) << "brightness 2 lifts the night";
    EXPECT_LT(meanLevel(ppmOf(darker.frame)), level * 0.8) << "brightness 0.5 darkens it";
    // A wider view shows other things at the same place, at about the same overall level.
    const auto difference = meanPixelDifference(plain.frame, wider.frame);
    ASSERT_TRUE(difference);
    EXPECT_GT(*difference, 2.0);
}

TEST(PlayerPrefsGame, VolumeKeySavesTheNamedFileAndWarnsAboutBadValues) {
    TempDir dir;
    const fs::path file = dir.write("settings.ini", "[audio]\nmaster_volume = 3\n");
    const PrefsRun r = play("saved", "--settings '" + file.string() + "'");
    ASSERT_EQ(r.process.status, 0);
    EXPECT_TRUE(hasLine(r.process.err, "Warning: [audio] master_volume = 3 in '" + file.string() +
                                           "' is not usable (expected 0 to 1); using 1"));
    // Clamped to 1 at start; the volume key then leaves it at 1 and saves the whole file.
    EXPECT_TRUE(hasLine(r.process.out, "Volume: 100%"));
    const std::string saved = fileText(file);
    EXPECT_NE(saved.find("master_volume = 1\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[display]\n"), std::string::npos) << saved;
}

// Tab on the start screen opens the options screen; a change there applies and reaches the file
// at once, and Backspace returns to the start screen, where Enter starts as ever.
TEST(PlayerPrefsGame, OptionsScreenChangesReachTheSettingsFile) {
    TempDir dir;
    const fs::path file = dir.path() / "player" / "settings.ini";
    const fs::path folder = testOutputDir() / "playerprefs" / "options";
    const fs::path script = dir.write("options.txt",
                                      "2.2 tap TAB\n"
                                      "2.3 tap RIGHT\n"  // mouse sensitivity
                                      "2.4 tap DOWN\n"
                                      "2.5 tap DOWN\n"
                                      "2.6 tap DOWN\n"
                                      "2.7 tap RIGHT\n"  // brightness
                                      "2.8 tap RIGHT\n"
                                      "2.9 tap BACKSPACE\n"
                                      "3.0 tap ENTER\n"
                                      "3.2 quit\n");
    const GameProcess p = runGameProcess(folder,
                                         "--seed 7 --fixed_dt 0.0166667 --window_size 160x160 --script '" +
                                             script.string() + "' --filename '" + (folder / "frame").string() +
                                             "' --settings '" + file.string() + "'");
    ASSERT_EQ(p.status, 0);
    for (const char* line : {"Options opened", "Option: mouse_sensitivity = 0.11", "Option: brightness = 1.1",
                             "Option: brightness = 1.2", "Options closed", "Starting game with Normal difficulty"})
        EXPECT_TRUE(hasLine(p.out, line)) << line;
    const std::string saved = fileText(file);
    EXPECT_NE(saved.find("mouse_sensitivity = 0.11\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("brightness = 1.2\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("fov = "), std::string::npos) << "the whole file is written";
}

// A scripted run without --settings: the player's file (here at XDG_CONFIG_HOME) is neither read
// (its brightness would lift the picture) nor written (the volume key changed a setting).
TEST(PlayerPrefsGame, ScriptedRunLeavesThePlayersFileAlone) {
    TempDir dir;
    const std::string players = "[display]\nbrightness = 2.5\n";
    const fs::path file = dir.write("vesk-gloamer/settings.ini", players);
    const PrefsRun plain = play("plain_again", "");
    const PrefsRun r = play("unread", "", "env XDG_CONFIG_HOME='" + dir.path().string() + "'");
    ASSERT_EQ(r.process.status, 0);
    EXPECT_EQ(fileText(file), players);
    const auto difference = meanPixelDifference(plain.frame, r.frame);
    ASSERT_TRUE(difference);
    EXPECT_LT(*difference, 0.5);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// A new player (no settings file) sees the reduced-flashing notice on the start screen; a player with
// a file does not. Nothing is written for either: no setting changed.
TEST(PlayerPrefsGame, NewPlayerSeesTheReducedFlashingNoticeAndNoFileIsWritten) {
    TempDir dir;
    const fs::path config = dir.path() / "config";
    const fs::path existing = dir.write("old/settings.ini", "[display]\nreduced_flashing = true\n");
    auto startScreen = [](const std::string& name, const std::string& extra, const std::string& env) {
        const fs::path folder = testOutputDir() / "playerprefs" / name;
        const GameProcess p = runGameProcess(folder,
                                             "--seed 7 --fixed_dt 0.0166667 --window_size 320x320 --capture_at 3 "
                                             "--quit_after 3.1 --filename '" + (folder / "frame").string() + "' " +
                                                 extra,
                                             env);
        EXPECT_EQ(p.status, 0) << name;
        return folder / "frame_t3.png";
    };
    const fs::path newPlayer = startScreen("new_player", "", "env XDG_CONFIG_HOME='" + config.string() + "'");
    const fs::path known = startScreen("known_player", "--settings '" + existing.string() + "'", "");
    const auto difference = meanPixelDifference(newPlayer, known);
    ASSERT_TRUE(difference);
    EXPECT_GT(*difference, 0.3);
    EXPECT_FALSE(fs::exists(config / "vesk-gloamer"));
    EXPECT_EQ(fileText(existing), "[display]\nreduced_flashing = true\n");
}

}  // namespace
