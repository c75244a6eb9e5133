#pragma once
// The choices one player makes (look, picture, sound, comfort), kept in their own settings file
// and laid over what the shipped settings files give. Plain data and text, no files, no GL.
//
// Every setting is one row of playerSettingEntries(): its section and key in the file, its kind,
// and for numbers the range and the step a menu moves it by, so a menu can list and change each
// one without knowing it by name.
#include "app/Settings.h"
#include "render/RenderQuality.h"

#include <string>
#include <vector>

struct PlayerSettings {
    // [controls]
    float mouseSensitivity = 0.1f;  // degrees per pixel
    bool invertY = false;           // mouse up looks down
    float stickSensitivity = 120.0f;  // degrees per second at full right-stick deflection (gamepad)
    // [display]
    float fieldOfView = 60.0f;  // vertical, degrees
    float brightness = 1.0f;    // gamma of the final picture: 1 as drawn, above 1 brighter
    bool fullscreen = false;
    RenderQuality quality = RenderQuality::Auto;
    bool reducedFlashing = true;
    // [audio]: volumes 0 to 1; music and effects are shares of the master volume
    float masterVolume = 0.1f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool musicPaused = false;   // key M
    bool effectsMuted = false;  // key N
};

struct PlayerSettingEntry {
    enum class Kind { Number, Flag, Quality };
    const char* section;
    const char* key;
    Kind kind;
    // Numbers only: the usable range (values outside clamp with a warning) and a menu's step.
    float minimum = 0.0f;
    float maximum = 0.0f;
    float step = 0.0f;
    float PlayerSettings::*number = nullptr;
    bool PlayerSettings::*flag = nullptr;
};

// Every setting, in the order the file lists them.
const std::vector<PlayerSettingEntry>& playerSettingEntries();

// The entry's value as the file writes it ("0.1", "true", "auto").
std::string playerSettingText(const PlayerSettings& settings, const PlayerSettingEntry& entry);

// Lays the entries of `file` over `base`. A number outside its range is clamped, a value that is
// no number (or no known word) keeps the base value; each gives one warning naming the file.
// Unknown sections and keys are ignored, so a newer game's file still loads.
PlayerSettings applyPlayerSettings(const Settings& file, const PlayerSettings& base);

// The whole file for `settings`: every entry, grouped by section.
std::string formatPlayerSettings(const PlayerSettings& settings);
