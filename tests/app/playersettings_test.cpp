// The player's settings file: reading over the shipped values, clamping, writing only on change,
// and a damaged file moved aside instead of lost.
#include "app/PlayerSettings.h"
#include "app/PlayerSettingsFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// What the shipped files gave in these tests: a field of view and quality unlike the built-in ones.
PlayerSettings shipped() {
    PlayerSettings s;
    s.fieldOfView = 70.0f;
    s.quality = RenderQuality::High;
    return s;
}

// The text laid over shipped(); warnings go to whatever captures the console.
PlayerSettings read(const std::string& text) {
    return applyPlayerSettings(Settings::fromText(text, "p.ini"), shipped());
}

TEST(PlayerSettings, ReadsEntriesOverTheShippedValues) {
    ConsoleCapture console;
    const PlayerSettings s = read(
        "[Controls]\nmouse_sensitivity = 0.25\ninvert_y = yes\n"
        "[display]\nbrightness = 1.6\nfullscreen = on\nQuality = LOW\nreduced_flashing = false\n"
        "[audio]\nmaster_volume = 0.7\nmusic_volume = 0\neffects_muted = true\n"
        "[future]\nsomething = 3\n");
    EXPECT_FLOAT_EQ(s.mouseSensitivity, 0.25f);
    EXPECT_TRUE(s.invertY);
    EXPECT_FLOAT_EQ(s.brightness, 1.6f);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.quality, RenderQuality::Low);
    EXPECT_FALSE(s.reducedFlashing);
    EXPECT_FLOAT_EQ(s.masterVolume, 0.7f);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.0f);
    EXPECT_TRUE(s.effectsMuted);
    // Not in the file: the shipped files' and the built-in values.
    EXPECT_FLOAT_EQ(s.fieldOfView, 70.0f);
    EXPECT_FALSE(s.musicPaused);
    EXPECT_FLOAT_EQ(s.effectsVolume, 1.0f);
    EXPECT_EQ(console.err(), "");
}

// Each unusable value: one warning in the shipped files' words; a number out of range clamps, any
// other value keeps what the shipped files gave.
TEST(PlayerSettings, UnusableValuesWarnAndClampOrKeepTheBase) {
    struct Case {
        const char* text;
        float PlayerSettings::*number;
        float expected;
        const char* warning;
    };
    const Case cases[] = {
        {"[controls]\nmouse_sensitivity = 5\n", &PlayerSettings::mouseSensitivity, 1.0f,
         "Warning: [controls] mouse_sensitivity = 5 in 'p.ini' is not usable (expected 0.01 to 1); using 1"},
        {"[display]\nfov = 10\n", &PlayerSettings::fieldOfView, 40.0f,
         "Warning: [display] fov = 10 in 'p.ini' is not usable (expected 40 to 110); using 40"},
        {"[display]\nfov = wide\n", &PlayerSettings::fieldOfView, 70.0f,
         "Warning: [display] fov = wide in 'p.ini' is not usable (expected 40 to 110); using 70"},
        {"[display]\nfov = 90deg\n", &PlayerSettings::fieldOfView, 70.0f,
         "Warning: [display] fov = 90deg in 'p.ini' is not usable (expected 40 to 110); using 70"},
        {"[display]\nbrightness = nan\n", &PlayerSettings::brightness, 1.0f,
         "Warning: [display] brightness = nan in 'p.ini' is not usable (expected 0.5 to 2.5); using 1"},
        {"[audio]\nmaster_volume = -inf\n", &PlayerSettings::masterVolume, 0.0f,
         "Warning: [audio] master_volume = -inf in 'p.ini' is not usable (expected 0 to 1); using 0"},
        {"[audio]\nmaster_volume =\n", &PlayerSettings::masterVolume, 0.1f,
         "Warning: [audio] master_volume =  in 'p.ini' is not usable (expected 0 to 1); using 0.1"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        const PlayerSettings s = read(c.text);
        EXPECT_FLOAT_EQ(s.*c.number, c.expected) << c.text;
        EXPECT_EQ(console.errLines(), std::vector<std::string>{c.warning}) << c.text;
    }

    ConsoleCapture console;
    const PlayerSettings s = read("[controls]\ninvert_y = maybe\n[display]\nquality = ultra\n");
    EXPECT_FALSE(s.invertY);
    EXPECT_EQ(s.quality, RenderQuality::High);
    EXPECT_EQ(console.errLines(),
              (std::vector<std::string>{
                  "Warning: [controls] invert_y = maybe in 'p.ini' is not usable (expected true or false); using false",
                  "Warning: [display] quality = ultra in 'p.ini' is not usable (expected auto, low or high); using "
                  "high"}));
}

// What the game writes reads back as the same settings, with no warning, for every entry.
TEST(PlayerSettings, WrittenTextReadsBackUnchanged) {
    PlayerSettings s;
    s.mouseSensitivity = 0.37f;
    s.invertY = true;
    s.stickSensitivity = 200.0f;
    s.fieldOfView = 95.0f;
    s.brightness = 0.1f * 17.0f;
    s.fullscreen = true;
    s.quality = RenderQuality::Low;
    s.reducedFlashing = false;
    s.masterVolume = 0.1f + 0.1f + 0.1f;
    s.musicVolume = 0.5f;
    s.effectsVolume = 0.0f;
    s.musicPaused = true;
    s.effectsMuted = true;
    ConsoleCapture console;
    const PlayerSettings back = read(formatPlayerSettings(s));
    EXPECT_EQ(console.err(), "");
    EXPECT_EQ(formatPlayerSettings(back), formatPlayerSettings(s));
    EXPECT_FLOAT_EQ(back.brightness, 1.7f);
    EXPECT_TRUE(back.invertY && back.fullscreen && back.musicPaused && back.effectsMuted);
    EXPECT_FALSE(back.reducedFlashing);
    EXPECT_EQ(back.quality, RenderQuality::Low);
}

// A menu can walk the table: every number's default lies in its range, and a step fits in it.
TEST(PlayerSettings, EveryNumberHasARangeAndAStepHoldingItsDefault) {
    const PlayerSettings defaults;
    for (const PlayerSettingEntry& e : playerSettingEntries()) {
        if (e.kind != PlayerSettingEntry::Kind::Number) continue;
        EXPECT_LT(e.minimum, e.maximum) << e.key;
        EXPECT_GT(e.step, 0.0f) << e.key;
        EXPECT_LE(e.step, e.maximum - e.minimum) << e.key;
        EXPECT_GE(defaults.*e.number, e.minimum) << e.key;
        EXPECT_LE(defaults.*e.number, e.maximum) << e.key;
    }
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PlayerSettingsFile, NewPlayerThenWritesOnlyOnChange) {
    TempDir dir;
    const fs::path path = dir.path() / "config/vesk-gloamer/settings.ini";
    ConsoleCapture console;
    PlayerSettingsFile file(path);
    PlayerSettings s = file.load(shipped());
    EXPECT_TRUE(file.isNewPlayer());
    EXPECT_EQ(formatPlayerSettings(s), formatPlayerSettings(shipped()));
    EXPECT_FALSE(fs::exists(path));

    s.mouseSensitivity = 0.2f;
    ASSERT_TRUE(file.save(s));  // the folders are made
    EXPECT_FALSE(file.isNewPlayer());
    EXPECT_EQ(fileText(path), formatPlayerSettings(s));
    // Nothing changed: nothing is written (the removed file is not made again).
    fs::remove(path);
    EXPECT_TRUE(file.save(s));
    EXPECT_FALSE(fs::exists(path));
    s.invertY = true;
    ASSERT_TRUE(file.save(s));
    EXPECT_EQ(fileText(path), formatPlayerSettings(s));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);

    // The next start reads it, and saving what it read writes nothing.
    PlayerSettingsFile again(path);
    const PlayerSettings loaded = again.load(shipped());
    EXPECT_FALSE(again.isNewPlayer());
    EXPECT_FLOAT_EQ(loaded.mouseSensitivity, 0.2f);
    EXPECT_TRUE(loaded.invertY);
    fs::remove(path);
    EXPECT_TRUE(again.save(loaded));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(console.err(), "");
}

// A damaged file: one warning naming it, the shipped values, the file kept as settings.ini.bad and
// a fresh one written at the next change.
TEST(PlayerSettingsFile, DamagedFileIsMovedAsideWithOneWarning) {
    struct Case {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"[display]\nfov = 90\n[audio\nmaster_volume = 1\n", "line 3 is no section, entry or comment"},
        {std::string("[display]\nfov = 9\0" "0\n", 19), "holds binary data"},
        {std::string(70 * 1024, ';'), "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path path = dir.write("settings.ini", c.text);
        ConsoleCapture console;
        PlayerSettingsFile file(path);
        const PlayerSettings s = file.load(shipped());
        EXPECT_EQ(formatPlayerSettings(s), formatPlayerSettings(shipped())) << c.problem;
        EXPECT_FALSE(file.isNewPlayer());
        EXPECT_EQ(console.errLines(), std::vector<std::string>{"Warning: the settings file '" + path.string() +
                                                               "' is unusable (" + c.problem +
                                                               "); using the defaults and keeping it as '" +
                                                               path.string() + ".bad'"});
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(fileText(path.string() + ".bad"), c.text);
        ASSERT_TRUE(file.save(s));
        EXPECT_EQ(fileText(path), formatPlayerSettings(s));
        EXPECT_EQ(fileText(path.string() + ".bad"), c.text);
    }

    // A folder where the file should be cannot be read either.
    TempDir dir;
    const fs::path path = dir.path() / "settings.ini";
    fs::create_directories(path);
    ConsoleCapture console;
    PlayerSettingsFile file(path);
    file.load(shipped());
    EXPECT_EQ(console.errLines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(path.string() + ".bad"));
}

TEST(PlayerSettingsFile, FailedWriteWarnsOnceAndLeavesNothing) {
    TempDir dir;
    dir.write("blocker", "a file where the folder should be");
    const fs::path path = dir.path() / "blocker/settings.ini";
    ConsoleCapture console;
    PlayerSettingsFile file(path);
    PlayerSettings s = file.load(shipped());
    EXPECT_FALSE(file.save(s));
    s.invertY = true;
    EXPECT_FALSE(file.save(s));
    EXPECT_EQ(console.errLines(),
              std::vector<std::string>{"Warning: the settings could not be saved to '" + path.string() + "'"});

    // Without a path (a scripted run naming none) nothing is read or written, silently.
    PlayerSettingsFile none;
    EXPECT_FALSE(none.used());
    EXPECT_FALSE(none.save(none.load(shipped())));
    EXPECT_FALSE(none.isNewPlayer());
}

// Sets an environment variable for the life of the object (unset when value is null).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlayerSettingsFile, DefaultPathFollowsXdgConfigHome) {
    struct Case {
        const char* config;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/cfg", "/home/p", "/tmp/cfg/vesk-gloamer/settings.ini"},
        {nullptr, "/home/p", "/home/p/.config/vesk-gloamer/settings.ini"},
        {"", "/home/p", "/home/p/.config/vesk-gloamer/settings.ini"},
        // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
        {"relative/cfg", "/home/p", "/home/p/.config/vesk-gloamer/settings.ini"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(defaultPlayerSettingsPath().string(), c.expected) << (c.config ? c.config : "(unset)");
    }
}

}  // namespace
