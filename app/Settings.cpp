/*
 * Loads INI text into a flat map of strings and converts a value only when it is asked for. The
 * constructor and fromText both run the parser, which hands entries to valueHandler; makeKey gives
 * storing and lookup the same key. The typed getters go through getString and fall back to the
 * caller's default when the text does not convert.
 */
#include "app/Settings.h"

#include "core/AssetPaths.h"
#include "core/Console.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {
std::string lowerCase(std::string s) {
    // tolower needs a value in unsigned char range; a negative char would be undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

Settings::Settings(const std::string& fileName) : fileName_(fileName) {
    // Stays -1 unless the file is found and opened.
    parseError_ = -1;
    std::string path = findAssetFile(fileName);
    if (!path.empty()) {
        if (FILE* file = std::fopen(path.c_str(), "r")) {
            parseError_ = ini_parse_file(file, &Settings::valueHandler, this);
            std::fclose(file);
        }
    }
    if (parseError_ < 0) logOut("ERROR: Failed to load '" + fileName + "'. Using default values instead.");
    // The lines around a bad one still count; the player is told which line was skipped.
    if (parseError_ > 0)
        logErr("Warning: line " + std::to_string(parseError_) + " of '" + fileName +
               "' could not be read as a section, an entry or a comment; the other lines are used");
}

Settings Settings::fromText(const std::string& text, const std::string& fileName) {
    Settings s;
    s.fileName_ = fileName;
    s.parseError_ = ini_parse_string(text.c_str(), &Settings::valueHandler, &s);
    return s;
}

std::string Settings::makeKey(const std::string& section, const std::string& name) {
    // Section "Window" and name "Width" become "window=width".
    return lowerCase(section) + "=" + lowerCase(name);
}

int Settings::valueHandler(void* user, const char* section, const char* name, const char* value) {
    auto* self = static_cast<Settings*>(user);
    std::string& stored = self->values_[makeKey(section, name)];
    // Repeated entries and continuation lines accumulate, one line each.
    if (!stored.empty()) stored += "\n";
    // Entries 800 and then 600 are stored as two lines: getInteger stops at the line end and
    // returns 800, while getBoolean matches no two joined words and returns its default.
    stored += value;
    // Section names keep their spelling here, unlike the keys.
    self->sections_.insert(section);
    // Nonzero tells the parser the entry was accepted.
    return 1;
}

std::string Settings::getString(const std::string& section, const std::string& name,
                                const std::string& defaultValue) const {
    auto it = values_.find(makeKey(section, name));
    // An entry present with an empty value returns empty text, not the default.
    return it == values_.end() ? defaultValue : it->second;
}

long Settings::getInteger(const std::string& section, const std::string& name, long defaultValue) const {
    std::string value = getString(section, name, "");
    const char* begin = value.c_str();
    char* end = nullptr;
    // Base 0: "0x" hexadecimal, leading "0" octal, else decimal; trailing text is ignored.
    long n = std::strtol(begin, &end, 0);
    // end stays at begin when no number was read: "12px" gives 12, "px" the default.
    return end > begin ? n : defaultValue;
}

double Settings::getReal(const std::string& section, const std::string& name, double defaultValue) const {
    std::string value = getString(section, name, "");
    const char* begin = value.c_str();
    char* end = nullptr;
    double n = std::strtod(begin, &end);
    return end > begin ? n : defaultValue;
}

bool Settings::getBoolean(const std::string& section, const std::string& name, bool defaultValue) const {
    std::string value = lowerCase(getString(section, name, ""));
    if (value == "true" || value == "yes" || value == "on" || value == "1") return true;
    if (value == "false" || value == "no" || value == "off" || value == "0") return false;
    return defaultValue;
}
