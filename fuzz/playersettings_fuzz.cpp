// The player's settings file over any bytes: read from disk as the game does (a damaged file is
// moved aside), every value laid over the shipped ones within its range, and what the game then
// writes reads back to the same settings without a warning.
#include "app/PlayerSettings.h"
#include "app/PlayerSettingsFile.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
const std::filesystem::path& scratchFile() {
    static const std::filesystem::path path = [] {
        char folder[] = "/tmp/vg-playersettings-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        return std::filesystem::path(folder) / "settings.ini";
    }();
    return path;
}

void checkRanges(const PlayerSettings& s, const PlayerSettings& base) {
    for (const PlayerSettingEntry& e : playerSettingEntries()) {
        if (e.kind != PlayerSettingEntry::Kind::Number) continue;
        const float v = s.*e.number;
        if (v == base.*e.number) continue;
        if (!std::isfinite(v) || v < e.minimum || v > e.maximum) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceConsole();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PlayerSettings base;

    const PlayerSettings fromText = applyPlayerSettings(Settings::fromText(text, "fuzz.ini"), base);
    checkRanges(fromText, base);

    // What is written reads back the same, silently.
    const std::string written = formatPlayerSettings(fromText);
    std::ostringstream warnings;
    setConsoleStreams(&warnings, &warnings);
    const PlayerSettings back = applyPlayerSettings(Settings::fromText(written, "fuzz.ini"), base);
    if (!warnings.str().empty() || formatPlayerSettings(back) != written) std::abort();
    silenceConsole();

    // The same bytes as the file on disk.
    // Its folder lives only while an input runs, so a finished run leaves nothing behind.
    const std::filesystem::path& path = scratchFile();
    std::filesystem::create_directories(path.parent_path());
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
    PlayerSettingsFile file(path);
    const PlayerSettings loaded = file.load(base);
    checkRanges(loaded, base);
    // Either the file was used as it was, or it was kept aside whole.
    if (std::filesystem::exists(path) == std::filesystem::exists(path.string() + ".bad")) std::abort();
    std::filesystem::remove_all(path.parent_path());
    return 0;
}
