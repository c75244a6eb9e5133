#include "render/Geometry.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

void Geometry::computeBounds() {
    if (positions.empty()) return;
    glm::vec3 sum(0.0f);
    boxMin = boxMax = positions.front();
    for (const glm::vec3& p : positions) {
        sum += p;
        boxMin = glm::min(boxMin, p);
        boxMax = glm::max(boxMax, p);
    }
    center = sum / static_cast<float>(positions.size());
    float farthest = 0.0f;
    for (const glm::vec3& p : positions) farthest = std::max(farthest, glm::distance(center, p));
    radius = farthest;
}

Geometry makeQuad(float w, float h, float r) {
    Geometry g;
    g.positions = {{-w / 2, 0, 0}, {w / 2, 0, 0}, {w / 2, h, 0}, {-w / 2, h, 0}};
    g.normals.assign(4, glm::vec3(0, 0, 1));
    g.texCoords = {{0, 0}, {r, 0}, {r, h * r / w}, {0, h * r / w}};
    g.indices = {0, 1, 2, 0, 2, 3};
    g.computeBounds();
    return g;
}

Geometry makeTwoSidedQuad(float w, float h, float r) {
    Geometry g = makeQuad(w, h, r);
    // Back vertices 4..7 mirror 0..3 in u, so the pattern reads the right way round from behind.
    for (std::uint32_t i = 0; i < 4; ++i) {
        g.positions.push_back(g.positions[i]);
        g.normals.push_back(glm::vec3(0, 0, -1));
        g.texCoords.push_back({r - g.texCoords[i].x, g.texCoords[i].y});
    }
    const std::vector<std::uint32_t> back = {4, 6, 5, 4, 7, 6};
    g.indices.insert(g.indices.end(), back.begin(), back.end());
    g.computeBounds();
    return g;
}

namespace {

// Face-vertex token text -> output vertex, keyed by views into the file buffer (no allocation per token).
class TokenIndex {
public:
    explicit TokenIndex(size_t expected) {
        size_t capacity = 1024;
        while (capacity < expected * 2 + 2) capacity <<= 1;
        slots.assign(capacity, Slot{});
    }

    // The token's index, or kNone when it is new; a new token is added with add() before the next find().
    std::uint32_t find(std::string_view token) {
        if (used * 2 >= slots.size()) grow();
        last = probe(token, hash(token));
        return last->index;
    }
    void add(std::string_view token, std::uint32_t index) {
        last->data = token.data();
        last->length = static_cast<std::uint32_t>(token.size());
        last->index = index;
        ++used;
    }

    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

private:
    struct Slot {
        const char* data = nullptr;
        std::uint32_t length = 0;
        std::uint32_t index = kNone;
    };

    // Face tokens are short: a plain loop beats a library call.
    static bool sameText(const char* a, std::string_view b) {
        for (size_t i = 0; i < b.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    static std::uint64_t hash(std::string_view s) {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h ^ (h >> 29);
    }
    Slot* probe(std::string_view token, std::uint64_t h) {
        const size_t mask = slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (s.index == kNone) return &s;
            if (s.length == token.size() && sameText(s.data, token)) return &s;
        }
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots);
        slots.assign(old.size() * 2, Slot{});
        for (const Slot& s : old) {
            if (s.index != kNone) *probe(std::string_view(s.data, s.length), hash({s.data, s.length})) = s;
        }
    }

    std::vector<Slot> slots;
    size_t used = 0;
    Slot* last = nullptr;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Cursor over the file; words never run past the end of their line.
struct LineReader {
    const char* p;
    const char* end;

    void skipSpace() {
        while (p < end && isSpace(*p)) ++p;
    }
    std::string_view word() {
        skipSpace();
        const char* start = p;
        while (p < end && !isSpace(*p) && *p != '\n') ++p;
        return {start, static_cast<size_t>(p - start)};
    }
    // The next word as a float; `text` keeps the word for messages.
    bool number(float& out, std::string_view& text) {
        std::string_view w = text = word();
        if (!w.empty() && w.front() == '+') w.remove_prefix(1);
        if (w.empty()) return false;
        const auto result = std::from_chars(w.data(), w.data() + w.size(), out);
        return result.ec == std::errc();
    }
};

// Largest coordinate a model may have, either way. Models of a 200-unit world are a few units
// across; far beyond that, bounds, colliders and the physics grid's cell indices stop being
// meaningful (and "nan" or "inf" never are).
constexpr float kMaxObjCoordinate = 1.0e6f;

// A decimal integer at the start of the text, as a string-to-int conversion reads it.
bool parseIndex(std::string_view text, long long& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) return false;
    out = value;
    return true;
}

struct ObjParser {
    const std::string& name;
    Geometry& out;
    std::string& error;
    size_t lineNumber = 0;
    std::vector<glm::vec3> srcPositions;
    std::vector<glm::vec2> srcTexCoords;
    std::vector<glm::vec3> srcNormals;
    bool sawTexCoords = false;
    bool sawNormals = false;
    TokenIndex tokens;

    ObjParser(const std::string& n, Geometry& g, std::string& e) : name(n), out(g), error(e), tokens(0) {}

    bool fail(const std::string& what) {
        error = "Malformed OBJ file " + name + " at line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }

    // Resolves one 1-based index part against the entries read so far.
    bool resolve(std::string_view part, size_t count, const char* what, size_t& index) {
        long long value = 0;
        if (!parseIndex(part, value)) return fail(std::string("bad ") + what + " index '" + std::string(part) + "'");
        if (value < 1 || static_cast<unsigned long long>(value) > count) {
            return fail(std::string("face refers to ") + what + " " + std::to_string(value) + " but only " +
                        std::to_string(count) + " were read");
        }
        index = static_cast<size_t>(value - 1);
        return true;
    }

    bool faceVertex(std::string_view token) {
        const std::uint32_t known = tokens.find(token);
        if (known != TokenIndex::kNone) {
            out.indices.push_back(known);
            return true;
        }
        const size_t slash1 = token.find('/');
        const std::string_view p = token.substr(0, slash1);
        std::string_view t, n;
        if (slash1 != std::string_view::npos) {
            const std::string_view rest = token.substr(slash1 + 1);
            const size_t slash2 = rest.find('/');
            t = rest.substr(0, slash2);
            if (slash2 != std::string_view::npos) n = rest.substr(slash2 + 1);
        }
        size_t pi = 0, ti = 0, ni = 0;
        if (!resolve(p, srcPositions.size(), "position", pi)) return false;
        if (!t.empty() && !resolve(t, srcTexCoords.size(), "texture coordinate", ti)) return false;
        if (!n.empty() && !resolve(n, srcNormals.size(), "normal", ni)) return false;

        out.positions.push_back(srcPositions[pi]);
        if (!t.empty()) {
            out.texCoords.push_back(srcTexCoords[ti]);
        } else if (sawTexCoords) {
            out.texCoords.emplace_back(0.0f, 0.0f);
        }
        if (!n.empty()) {
            out.normals.push_back(srcNormals[ni]);
        } else if (sawNormals) {
            out.normals.emplace_back(0.0f, 1.0f, 0.0f);
        }
        const std::uint32_t index = static_cast<std::uint32_t>(out.positions.size() - 1);
        tokens.add(token, index);
        out.indices.push_back(index);
        return true;
    }

    // Reads the N coordinates of `out`; each must be a finite number within kMaxObjCoordinate.
    template <glm::length_t N>
    bool coordinates(LineReader& r, glm::vec<N, float>& out, const char* needs) {
        for (glm::length_t i = 0; i < N; ++i) {
            std::string_view text;
            if (!r.number(out[i], text)) return fail(needs);
            if (!(std::fabs(out[i]) <= kMaxObjCoordinate))
                return fail("coordinate '" + std::string(text) + "' is not a number from -1000000 to 1000000");
        }
        return true;
    }

    bool line(LineReader& r) {
        const std::string_view keyword = r.word();
        if (keyword == "v") {
            glm::vec3 v;
            if (!coordinates(r, v, "a position needs three numbers")) return false;
            srcPositions.push_back(v);
        } else if (keyword == "vt") {
            glm::vec2 v;
            if (!coordinates(r, v, "a texture coordinate needs two numbers")) return false;
            srcTexCoords.push_back(v);
            sawTexCoords = true;
        } else if (keyword == "vn") {
            glm::vec3 v;
            if (!coordinates(r, v, "a normal needs three numbers")) return false;
            srcNormals.push_back(v);
            sawNormals = true;
        } else if (keyword == "f") {
            std::string_view corners[3];
            for (std::string_view& c : corners) {
                c = r.word();
                if (c.empty()) return fail("a face needs three vertices");
            }
            // Only triangles are read: a fourth and later corner is ignored.
            for (const std::string_view& c : corners) {
                if (!faceVertex(c)) return false;
            }
        }
        return true;
    }

    bool run(std::string_view text) {
        LineReader r{text.data(), text.data() + text.size()};
        while (r.p < r.end) {
            ++lineNumber;
            if (!line(r)) return false;
            // Whatever the line has after what was read is ignored.
            const char* eol = static_cast<const char*>(std::memchr(r.p, '\n', static_cast<size_t>(r.end - r.p)));
            r.p = eol ? eol + 1 : r.end;
        }
        return true;
    }
};

// Per-vertex normals as the unit sum of the unit normals of the triangles using each vertex.
void computeSmoothNormals(Geometry& g) {
    g.normals.assign(g.positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const std::uint32_t a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
        const glm::vec3 n = glm::cross(g.positions[b] - g.positions[a], g.positions[c] - g.positions[a]);
        const float len = glm::length(n);
        // A zero-area triangle has no direction to contribute.
        if (!(len > 0.0f)) continue;
        const glm::vec3 unit = n / len;
        g.normals[a] += unit;
        g.normals[b] += unit;
        g.normals[c] += unit;
    }
    for (glm::vec3& n : g.normals) {
        const float len = glm::length(n);
        // Vertices with no usable triangle point up, like the loader's default normal.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

}  // namespace

bool parseObj(std::string_view text, const std::string& name, Geometry& out, std::string& error) {
    out = Geometry{};
    ObjParser parser(name, out, error);
    if (!parser.run(text)) {
        out = Geometry{};
        return false;
    }
    // Vertices made before the first "vt"/"vn" line got none; give them the defaults so the
    // attribute arrays stay one entry per vertex.
    if (!out.texCoords.empty() && out.texCoords.size() < out.positions.size()) {
        out.texCoords.insert(out.texCoords.begin(), out.positions.size() - out.texCoords.size(), glm::vec2(0.0f));
    }
    if (!out.normals.empty() && out.normals.size() < out.positions.size()) {
        out.normals.insert(out.normals.begin(), out.positions.size() - out.normals.size(), glm::vec3(0, 1, 0));
    }
    if (out.normals.empty() && !out.positions.empty()) computeSmoothNormals(out);
    if (out.colors.empty() && !out.positions.empty()) out.colors.assign(out.positions.size(), glm::vec3(1.0f));
    out.computeBounds();
    return true;
}

bool loadObj(const std::string& path, Geometry& out, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        error = "Failed to open OBJ file: " + path;
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "Failed to read OBJ file: " + path;
        return false;
    }
    const size_t length = static_cast<size_t>(info.st_size);
    if (length == 0) {
        ::close(fd);
        return parseObj(std::string_view(), path, out, error);
    }
    // The whole file mapped in one go: no copy, and the parser's token views point into the mapping.
    void* mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) {
        error = "Failed to read OBJ file: " + path;
        return false;
    }
    ::madvise(mapped, length, MADV_SEQUENTIAL);
    const bool ok = parseObj(std::string_view(static_cast<const char*>(mapped), length), path, out, error);
    ::munmap(mapped, length);
    return ok;
}
