/*
 * Turns the command line into a RunOptions value in one left-to-right pass that stops at the first
 * missing or bad value. The helpers signal a refusal by returning nothing or false, and
 * parseRunOptions words the error line, so an empty result.error is what tells the caller that the
 * options can be used. Options read before the failure stay in the result beside the error.
 */
#include "app/RunOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would look like a failure here.
    errno = 0;
    double value = std::strtod(begin, &end);
    // For "1.5s" strtod stops at the "s", short of the end, so the text is refused. It also
    // accepts "inf" and "nan", which the last test catches.
    if (end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {
std::optional<std::uint32_t> parseSeed(const std::string& text) {
    // Digits alone get through, because strtoull would also take leading spaces and a sign, and
    // would turn "-1" into a huge value.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "320x240": both sides whole numbers from 1 to 16384.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    // At most five digits a side, so std::stoi cannot overflow below: 99999 fits an int and then
    // fails the range test.
    for (const std::string& side : {w, h})
        if (side.empty() || side.size() > 5 || side.find_first_not_of("0123456789") != std::string::npos) return false;
    width = std::stoi(w);
    height = std::stoi(h);
    return width >= 1 && width <= 16384 && height >= 1 && height <= 16384;
}

std::string invalid(std::string_view option, const std::string& value, std::string_view expected) {
    return "Invalid value for " + std::string(option) + ": \"" + value + "\" (expected " +
           std::string(expected) + ")";
}
}  // namespace

RunOptionsResult parseRunOptions(int argc, const char* const* argv) {
    RunOptionsResult result;
    RunOptions& o = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--seed" || arg == "--fixed_dt" || arg == "--script" ||
                                arg == "--capture_at" || arg == "--quit_after" || arg == "--window_size" ||
                                arg == "--settings";
        if (arg == "--frame_stats") {
            o.frameStats = true;
            continue;
        }
        if (!takesValue) continue;
        if (i + 1 >= argc) {
            result.error = "Missing value for " + std::string(arg);
            return result;
        }
        // The next argument is the value whatever it looks like, and the index moves past it so
        // that it is not read as an option.
        const std::string value = argv[++i];
        if (arg == "--seed") {
            o.seed = parseSeed(value);
            if (!o.seed) result.error = invalid(arg, value, "a whole number from 0 to 4294967295");
        } else if (arg == "--fixed_dt") {
            // Checked as the float the frames use: 1e-50 is above 0 as a double but 0 as a float, and a
            // step that small never lets game time reach a capture or the end of the run.
            auto v = parseNumber(value);
            const float step = v ? static_cast<float>(*v) : 0.0f;
            if (!v || !(step >= kMinFixedFrameTime) || step > 1.0f)
                result.error = invalid(arg, value, "seconds from 0.0001 to 1");
            else o.fixedFrameTime = step;
        } else if (arg == "--script") {
            o.scriptPath = value;
        } else if (arg == "--settings") {
            o.settingsPath = value;
        } else if (arg == "--capture_at") {
            auto v = parseNumber(value);
            if (!v || *v < 0.0) result.error = invalid(arg, value, "seconds, 0 or more");
            else o.captureTimes.push_back(*v);
        } else if (arg == "--quit_after") {
            auto v = parseNumber(value);
            if (!v || *v < 0.0) result.error = invalid(arg, value, "seconds, 0 or more");
            else o.quitAfter = *v;
        } else if (arg == "--window_size") {
            if (!parseWindowSize(value, o.windowWidth, o.windowHeight)) {
                // parseWindowSize writes both sides before its range test, so "0x240" would leave
                // a height of 240 behind.
                o.windowWidth = o.windowHeight = 0;
                result.error = invalid(arg, value, "WIDTHxHEIGHT, each from 1 to 16384");
            }
        }
        if (!result.error.empty()) return result;
    }
    return result;
}
