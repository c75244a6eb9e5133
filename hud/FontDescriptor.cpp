/*
 * Parses a font descriptor line by line into glyph cells scaled to fractions of the atlas. Each
 * line's first word picks the handling, and its key=value tokens are then read in whatever order
 * they come; unknown tags and keys are skipped. The atlas size carries over from line to line, so
 * it has to come before the glyphs that are divided by it.
 */
#include "hud/FontDescriptor.h"

#include "core/Console.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

// The value after "key=" when the token starts with it, else nullptr.
const char* valueOf(const std::string& token, const char* key) {
    const std::size_t n = std::char_traits<char>::length(key);
    // Demanding '=' right after the key keeps "x" from matching "xoffset=3". The size check comes
    // first, so token[n] exists.
    if (token.size() <= n || token.compare(0, n, key) != 0 || token[n] != '=') return nullptr;
    // Points into the token, so it is valid only until the token changes.
    return token.c_str() + n + 1;
}

int descriptorInteger(const std::string& value) {
    // A leading decimal integer; no number, or one past the int range, counts as 0.
    std::size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    if (i >= value.size() || !std::isdigit(static_cast<unsigned char>(value[i]))) return 0;
    // strtoll sets errno only on failure, so an old ERANGE has to be cleared first.
    errno = 0;
    const long long v = std::strtoll(value.c_str(), nullptr, 10);
    // long long is wider than int, so 3000000000 converts without ERANGE and is turned into 0
    // here.
    if (errno == ERANGE || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(v);
}

}  // namespace

float descriptorNumber(const std::string& value) {
    // Only plain decimal numbers: no "inf", "nan" or hexadecimal forms that strtof would take.
    std::size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    if (i < value.size() && value[i] == '.') ++i;
    if (i >= value.size() || !std::isdigit(static_cast<unsigned char>(value[i]))) return 0.0f;
    std::string digits;
    // Copies up to the first character that cannot belong to a decimal number, so "0x1F" leaves
    // "0" for strtof and gives 0.
    for (char c : value) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E')
            digits += c;
        else
            break;
    }
    char* end = nullptr;
    const float v = std::strtof(digits.c_str(), &end);
    // Too large a number, such as "1e99", becomes infinity in strtof and then 0 here.
    return std::isfinite(v) ? v : 0.0f;
}

bool parseFontDescriptor(std::istream& in, const std::string& source, GlyphTable& glyphs, int& scaleW,
                         int& scaleH) {
    bool stored = false;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream tokens(line);
        std::string tag;
        // A line of nothing but whitespace has no tag.
        if (!(tokens >> tag)) continue;
        if (tag == "common") {
            std::string token;
            while (tokens >> token) {
                if (const char* v = valueOf(token, "scaleW")) scaleW = descriptorInteger(v);
                else if (const char* v = valueOf(token, "scaleH")) scaleH = descriptorInteger(v);
            }
        } else if (tag == "char") {
            int id = 0;
            float x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
            std::string token;
            while (tokens >> token) {
                if (const char* v = valueOf(token, "id")) id = descriptorInteger(v);
                else if (const char* v = valueOf(token, "x")) x = descriptorNumber(v);
                else if (const char* v = valueOf(token, "y")) y = descriptorNumber(v);
                else if (const char* v = valueOf(token, "width")) width = descriptorNumber(v);
                else if (const char* v = valueOf(token, "height")) height = descriptorNumber(v);
                else if (const char* v = valueOf(token, "xoffset")) xoffset = descriptorNumber(v);
                else if (const char* v = valueOf(token, "yoffset")) yoffset = descriptorNumber(v);
                else if (const char* v = valueOf(token, "xadvance")) xadvance = descriptorNumber(v);
            }
            // Checked before the divisions below. Glyphs stored from earlier lines stay in the
            // table when this returns false.
            if (scaleW <= 0 || scaleH <= 0) {
                logErr("Font descriptor has a char line without a positive atlas size (scaleW, scaleH): " + source +
                       " line " + std::to_string(lineNumber));
                return false;
            }
            const float w = static_cast<float>(scaleW);
            const float h = static_cast<float>(scaleH);
            // The low eight bits of the id are the key, and a later line with the same key
            // replaces the glyph. With scaleW 256, an x of 64 is stored as 0.25.
            glyphs[static_cast<std::uint8_t>(id & 0xFF)] =
                Glyph{x / w, y / h, width / w, height / h, xoffset / w, yoffset / h, xadvance / w};
            stored = true;
        }
    }
    return stored;
}
