#include "app/PlayerSettingsFile.h"

#include "core/AtomicFile.h"
#include "core/Console.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// Far more than any settings file the game writes (under 1 KiB): a bigger one is not ours.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

// Why the file is not settings text, or empty when it is.
std::string readProblem(const fs::path& path, std::string& text) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) return ec.message();
    if (!fs::is_regular_file(status)) return "not a file";
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return ec.message();
    if (size > kMaxSettingsBytes) return "larger than 64 KiB";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be opened";
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot be read";
    if (text.find('\0') != std::string::npos) return "holds binary data";
    const int badLine = Settings::fromText(text).parseError();
    if (badLine != 0) return "line " + std::to_string(badLine) + " is no section, entry or comment";
    return "";
}
}  // namespace

fs::path defaultPlayerSettingsPath() {
    fs::path folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config && fs::path(config).is_absolute()) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        folder = fs::path(home) / ".config";
    }
    return folder / "vesk-gloamer" / "settings.ini";
}

PlayerSettings PlayerSettingsFile::load(const PlayerSettings& base) {
    newPlayer_ = false;
    written_.clear();
    if (!used()) return base;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path_, ec);
    // No file yet: a new player. A path that cannot even be looked at counts as an unusable file.
    if (status.type() == fs::file_type::not_found) {
        newPlayer_ = true;
        return base;
    }
    std::string text;
    const std::string problem = readProblem(path_, text);
    if (problem.empty()) {
        written_ = text;
        return applyPlayerSettings(Settings::fromText(text, path_.string()), base);
    }
    // Kept beside, never lost: the player may want their values back from it.
    const fs::path aside = path_.string() + ".bad";
    fs::rename(path_, aside, ec);
    logErr("Warning: the settings file '" + path_.string() + "' is unusable (" + problem + "); using the defaults" +
           (ec ? " (it could not be moved aside: " + ec.message() + ")" : " and keeping it as '" + aside.string() + "'"));
    return base;
}

bool PlayerSettingsFile::save(const PlayerSettings& settings) {
    if (!used()) return false;
    const std::string text = formatPlayerSettings(settings);
    if (text == written_) return true;
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    if (ec || !writeFileAtomically(path_.string(), text)) {
        if (!warnedWrite_) logErr("Warning: the settings could not be saved to '" + path_.string() + "'");
        warnedWrite_ = true;
        return false;
    }
    written_ = text;
    newPlayer_ = false;
    return true;
}
