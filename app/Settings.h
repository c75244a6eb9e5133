#pragma once
// One INI settings file, read once: values looked up by section and entry name (case-insensitive).
#include <map>
#include <set>
#include <string>

class Settings {
public:
    // Finds `fileName` with findAssetFile and parses it; a file that is missing or cannot be
    // opened prints one warning and leaves every lookup at its default.
    // A line the parser cannot read is named in a warning; the entries of the other lines apply.
    explicit Settings(const std::string& fileName);

    // Parses INI text directly (no file search, no warning); `fileName` is what warnings name.
    static Settings fromText(const std::string& text, const std::string& fileName = "");

    // 0 after a clean read, -1 when the file was not found or opened, else the first bad line (from 1).
    int parseError() const { return parseError_; }

    std::string getString(const std::string& section, const std::string& name, const std::string& defaultValue) const;
    long getInteger(const std::string& section, const std::string& name, long defaultValue) const;
    double getReal(const std::string& section, const std::string& name, double defaultValue) const;
    bool getBoolean(const std::string& section, const std::string& name, bool defaultValue) const;

    const std::set<std::string>& sections() const { return sections_; }
    // The name given to the constructor (empty for fromText); warnings name the file by it.
    const std::string& fileName() const { return fileName_; }

private:
    Settings() = default;
    static int valueHandler(void* user, const char* section, const char* name, const char* value);
    static std::string makeKey(const std::string& section, const std::string& name);

    std::string fileName_;
    int parseError_ = 0;
    std::map<std::string, std::string> values_;
    std::set<std::string> sections_;
};
