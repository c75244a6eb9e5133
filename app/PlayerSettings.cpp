/*
 * Turns player settings into file text and back by walking one table of rows, so that reading,
 * writing and warnings agree on names, ranges and order. Reading starts from a copy of the base
 * settings and lets each row present in the file replace one member, or keep it with a warning
 * when the value makes no sense. Writing prints every row under its section header. The table is
 * the only shared state and does not change once built.
 */
#include "app/PlayerSettings.h"

#include "core/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The member pointer must match the kind: number rows fill the first, flag rows the second, and
// the code using them does not check for null. Quality has neither, as the switches name its
// member directly. Rows of one section must stay together, because formatPlayerSettings opens a
// new header whenever the section changes.
const std::vector<PlayerSettingEntry>& playerSettingEntries() {
    using K = PlayerSettingEntry::Kind;
    using P = PlayerSettings;
    static const std::vector<PlayerSettingEntry> entries = {
        {"controls", "mouse_sensitivity", K::Number, 0.01f, 1.0f, 0.01f, &P::mouseSensitivity, nullptr},
        {"controls", "invert_y", K::Flag, 0, 0, 0, nullptr, &P::invertY},
        {"controls", "stick_sensitivity", K::Number, 30.0f, 360.0f, 10.0f, &P::stickSensitivity, nullptr},
        {"display", "fov", K::Number, 40.0f, 110.0f, 5.0f, &P::fieldOfView, nullptr},
        {"display", "brightness", K::Number, 0.5f, 2.5f, 0.1f, &P::brightness, nullptr},
        {"display", "fullscreen", K::Flag, 0, 0, 0, nullptr, &P::fullscreen},
        {"display", "quality", K::Quality, 0, 0, 0, nullptr, nullptr},
        {"display", "reduced_flashing", K::Flag, 0, 0, 0, nullptr, &P::reducedFlashing},
        {"audio", "master_volume", K::Number, 0.0f, 1.0f, 0.1f, &P::masterVolume, nullptr},
        {"audio", "music_volume", K::Number, 0.0f, 1.0f, 0.1f, &P::musicVolume, nullptr},
        {"audio", "effects_volume", K::Number, 0.0f, 1.0f, 0.1f, &P::effectsVolume, nullptr},
        {"audio", "music_paused", K::Flag, 0, 0, 0, nullptr, &P::musicPaused},
        {"audio", "effects_muted", K::Flag, 0, 0, 0, nullptr, &P::effectsMuted},
    };
    return entries;
}

std::string playerSettingText(const PlayerSettings& s, const PlayerSettingEntry& e) {
    switch (e.kind) {
        case PlayerSettingEntry::Kind::Number: return formatNumber(s.*e.number);
        case PlayerSettingEntry::Kind::Flag: return s.*e.flag ? "true" : "false";
        case PlayerSettingEntry::Kind::Quality: return renderQualityName(s.quality);
    }
    return "";
}

namespace {
// The shipped files' warning, so both kinds of file read alike.
void warnUnusable(const Settings& file, const PlayerSettingEntry& e, const std::string& expected,
                  const std::string& used) {
    std::string where = file.fileName().empty() ? "" : " in '" + file.fileName() + "'";
    logErr("Warning: [" + std::string(e.section) + "] " + e.key + " = " + file.getString(e.section, e.key, "") +
           where + " is not usable (expected " + expected + "); using " + used);
}

// The whole value must be the word or number: "0.5x" is as unusable as "x".
bool readNumber(const std::string& text, float& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double n = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number, which also covers an empty value.
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Only blanks may follow the number. NaN is refused because clamping cannot bring it into a
    // range; infinity passes here and is clamped by the caller.
    if (*end != '\0' || std::isnan(n)) return false;
    value = static_cast<float>(n);
    return true;
}

void applyEntry(const Settings& file, const PlayerSettingEntry& e, PlayerSettings& s) {
    const std::string text = file.getString(e.section, e.key, "");
    switch (e.kind) {
        case PlayerSettingEntry::Kind::Number: {
            const std::string range = formatNumber(e.minimum) + " to " + formatNumber(e.maximum);
            float value = 0.0f;
            if (!readNumber(text, value)) {
                warnUnusable(file, e, range, formatNumber(s.*e.number));
                return;
            }
            const float clamped = std::clamp(value, e.minimum, e.maximum);
            // With fov = 200 the player gets 110 and a warning; 75 is taken silently, since the
            // menu's step is not enforced here.
            if (clamped != value) warnUnusable(file, e, range, formatNumber(clamped));
            s.*e.number = clamped;
            return;
        }
        case PlayerSettingEntry::Kind::Flag: {
            // The booleans of the shipped files; anything else is a damaged value.
            const bool yes = file.getBoolean(e.section, e.key, false);
            // Asked with both fallbacks: a readable value ignores them, so yes and no differ. An
            // unreadable one returns the fallback each time, which makes both false, and the flag
            // keeps its base value.
            const bool no = !file.getBoolean(e.section, e.key, true);
            if (yes == no) {
                warnUnusable(file, e, "true or false", s.*e.flag ? "true" : "false");
                return;
            }
            s.*e.flag = yes;
            return;
        }
        case PlayerSettingEntry::Kind::Quality:
            if (auto quality = parseRenderQuality(text)) {
                s.quality = *quality;
            } else {
                warnUnusable(file, e, "auto, low or high", renderQualityName(s.quality));
            }
            return;
    }
}

// Settings keys written on entry lines are case-insensitive, and a key named twice in the file
// accumulates lines: only the present ones are taken.
bool present(const Settings& file, const PlayerSettingEntry& e) {
    // Getting this fallback back means the key is absent. An empty fallback would hide a key
    // written with an empty value.
    const std::string unlikely = "\x01";
    return file.getString(e.section, e.key, unlikely) != unlikely;
}
}  // namespace

PlayerSettings applyPlayerSettings(const Settings& file, const PlayerSettings& base) {
    PlayerSettings s = base;
    for (const PlayerSettingEntry& e : playerSettingEntries())
        if (present(file, e)) applyEntry(file, e, s);
    return s;
}

// The text depends on the settings alone, so PlayerSettingsFile::save can compare it with what the
// file holds and skip an unneeded write.
std::string formatPlayerSettings(const PlayerSettings& settings) {
    std::string text = "; Vesk Gloamer: this player's settings, written by the game.\n";
    std::string section;
    for (const PlayerSettingEntry& e : playerSettingEntries()) {
        if (section != e.section) {
            section = e.section;
            text += "\n[" + section + "]\n";
        }
        text += std::string(e.key) + " = " + playerSettingText(settings, e) + "\n";
    }
    return text;
}
