#pragma once
// The player's own settings file, "settings.ini" in $XDG_CONFIG_HOME/vesk-gloamer/ (or
// ~/.config/vesk-gloamer/): read once at start-up over the shipped files, written again (whole,
// atomically) whenever a setting changes.
#include "app/PlayerSettings.h"

#include <filesystem>
#include <string>

// $XDG_CONFIG_HOME/vesk-gloamer/settings.ini when XDG_CONFIG_HOME is an absolute path, else
// $HOME/.config/vesk-gloamer/settings.ini; empty when neither names a folder.
std::filesystem::path defaultPlayerSettingsPath();

class PlayerSettingsFile {
public:
    PlayerSettingsFile() = default;
    explicit PlayerSettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Without a path nothing is read or written (a scripted run that names no file).
    bool used() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // The settings of the file laid over `base`. No file: `base`, and isNewPlayer() holds. A file
    // that cannot be read or is not settings text (a line that is no section, entry or comment, a
    // NUL byte, far too long): one warning naming it, `base` applies, and the file is moved aside
    // to settings.ini.bad so the next save does not lose it.
    PlayerSettings load(const PlayerSettings& base);
    bool isNewPlayer() const { return newPlayer_; }

    // Writes `settings` when they differ from what the file holds (as read or last written).
    // Creates the folder. A failed write warns once per run and is tried again on the next change.
    // True when the file holds `settings` afterwards.
    bool save(const PlayerSettings& settings);

private:
    std::filesystem::path path_;
    // The text the file holds, as last read or written; empty while unknown or absent.
    std::string written_;
    bool newPlayer_ = false;
    bool warnedWrite_ = false;
};
