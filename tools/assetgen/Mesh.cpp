/*
 * Builds triangle meshes from simple shapes: quads, boxes, lathes, tubes, blobs and grids. A mesh
 * is a vertex list plus an index list read in threes, counter-clockwise seen from the front. The
 * add functions put their vertices at the end and offset their indices by the count found there,
 * so many parts can share one mesh. They set normals as they go, while computeNormals replaces the
 * normals of the whole mesh with smoothed ones. Moving and fitting go through append, which
 * carries positions, normals and winding over together.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace {
constexpr float kPi = 3.14159265358979f;

// Any unit vector perpendicular to d.
glm::vec3 perpendicular(glm::vec3 d) {
    // The cross product shrinks to nothing when both vectors are parallel, so a nearly vertical d
    // is crossed with x instead of y. For d = (0, 1, 0) the result is (0, 0, -1).
    glm::vec3 a = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, a));
}
}  // namespace

// Takes a normal of whatever length, so callers can pass a raw cross product. One too short to
// have a direction, as from a collapsed quad, becomes straight up rather than a division by zero.
// The returned index stays valid because vertices are only added at the end.
int Mesh::addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    float len = glm::length(n);
    vertices.push_back({p, len > 1e-8f ? n / len : glm::vec3(0, 1, 0), uv});
    return static_cast<int>(vertices.size()) - 1;
}

void Mesh::addTriangle(int a, int b, int c) {
    indices.push_back(static_cast<unsigned>(a));
    indices.push_back(static_cast<unsigned>(b));
    indices.push_back(static_cast<unsigned>(c));
}

// The source must be a different mesh: its vertices are read while this list grows, and growth can
// move the storage. The transform must be invertible for the normals.
void Mesh::append(const Mesh& other, const glm::mat4& t) {
    // Under uneven scaling a normal turned by the plain matrix would no longer stand square to its
    // surface; the inverse transpose keeps it so, and addVertex restores its length.
    glm::mat3 nt = glm::transpose(glm::inverse(glm::mat3(t)));
    // Taken before the copy, since the source's indices count from 0 and must now count from here.
    unsigned base = static_cast<unsigned>(vertices.size());
    for (const Vertex& v : other.vertices)
        addVertex(glm::vec3(t * glm::vec4(v.position, 1.0f)), nt * v.normal, v.uv);
    // A mirroring transform would turn the faces inside out; keep them counter-clockwise.
    bool flip = glm::determinant(glm::mat3(t)) < 0.0f;
    for (std::size_t i = 0; i < other.indices.size(); i += 3) {
        unsigned a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
        if (flip) std::swap(b, c);
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
}

void Mesh::transform(const glm::mat4& m) {
    Mesh copy;
    copy.append(*this, m);
    *this = std::move(copy);
}

// Only normals change: vertices at one place stay separate but get the same normal, so hard edges,
// such as a box's, are shaded round too. A vertex that no triangle uses ends up pointing up.
void Mesh::computeNormals() {
    // Weld by quantised position so texture seams do not show as shading seams.
    std::map<std::tuple<long, long, long>, glm::vec3> sums;
    // Rounds to steps of 0.0001 units: x = 0.12341 and x = 0.12344 both give 1234 and share a sum.
    auto key = [](glm::vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        glm::vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                  c = vertices[indices[i + 2]].position;
        // Left unnormalised on purpose: its length is twice the triangle's area, so large faces
        // weigh more in the sum than slivers.
        glm::vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sums[key(vertices[indices[i + k]].position)] += n;
    }
    for (Vertex& v : vertices) {
        glm::vec3 n = sums[key(v.position)];
        float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

// An empty mesh gives 1e30 here and -1e30 from boundsMax, an inside-out box.
glm::vec3 Mesh::boundsMin() const {
    glm::vec3 lo(1e30f);
    for (const Vertex& v : vertices) lo = glm::min(lo, v.position);
    return lo;
}

glm::vec3 Mesh::boundsMax() const {
    glm::vec3 hi(-1e30f);
    for (const Vertex& v : vertices) hi = glm::max(hi, v.position);
    return hi;
}

// Averages vertices, not area, so finely split or duplicated parts pull it towards themselves. The
// house model relies on this to shift its average without changing its shape.
glm::vec3 Mesh::vertexAverage() const {
    glm::vec3 sum(0.0f);
    for (const Vertex& v : vertices) sum += v.position;
    return vertices.empty() ? sum : sum / static_cast<float>(vertices.size());
}

// The front is the side from which p0, p1, p2, p3 run counter-clockwise.
void addQuad(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, UvRect uv, bool twoSided) {
    glm::vec3 n = glm::cross(p1 - p0, p3 - p0);
    int a = m.addVertex(p0, n, uv.at(0, 0)), b = m.addVertex(p1, n, uv.at(1, 0)), c = m.addVertex(p2, n, uv.at(1, 1)),
        d = m.addVertex(p3, n, uv.at(0, 1));
    m.addTriangle(a, b, c);
    m.addTriangle(a, c, d);
    // The back needs its own vertices, as a vertex holds just one normal; its triangles run the
    // other way round.
    if (twoSided) {
        a = m.addVertex(p0, -n, uv.at(0, 0));
        b = m.addVertex(p1, -n, uv.at(1, 0));
        c = m.addVertex(p2, -n, uv.at(1, 1));
        d = m.addVertex(p3, -n, uv.at(0, 1));
        m.addTriangle(a, c, b);
        m.addTriangle(a, d, c);
    }
}

// Bits of skip leave out faces in the order listed below: 4 drops the bottom, and 4 + 8 = 12
// leaves the four sides. Each face shows the whole uv rectangle.
void addBox(Mesh& m, glm::vec3 lo, glm::vec3 hi, UvRect uv, int skip) {
    glm::vec3 p[8];
    // The bits of i pick the corner: 5 is binary 101, so high x, low y, high z.
    for (int i = 0; i < 8; ++i) p[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    if (!(skip & 1)) addQuad(m, p[0], p[4], p[6], p[2], uv);   // -x
    if (!(skip & 2)) addQuad(m, p[5], p[1], p[3], p[7], uv);   // +x
    if (!(skip & 4)) addQuad(m, p[0], p[1], p[5], p[4], uv);   // -y
    if (!(skip & 8)) addQuad(m, p[6], p[7], p[3], p[2], uv);   // +y
    if (!(skip & 16)) addQuad(m, p[1], p[0], p[2], p[3], uv);  // -z
    if (!(skip & 32)) addQuad(m, p[4], p[5], p[7], p[6], uv);  // +z
}

// Spins a profile of (radius, height) points, at least one, round a vertical axis. List it from
// bottom to top for an outer surface; the reverse order turns normals and faces inwards.
void addLathe(Mesh& m, glm::vec3 axis, const std::vector<glm::vec2>& profile, int segments, UvRect uv,
              bool capBottom, bool capTop, float vLength) {
    int rows = static_cast<int>(profile.size());
    // Texture v follows the length along the profile.
    std::vector<float> along(rows, 0.0f);
    for (int r = 1; r < rows; ++r) along[r] = along[r - 1] + glm::length(profile[r] - profile[r - 1]);
    // A vLength beyond the profile's own length keeps the texture from stretching: a profile 2
    // long with vLength 8 uses only the first quarter of v.
    float total = std::max({along.back(), vLength, 1e-6f});
    int base = static_cast<int>(m.vertices.size());
    for (int r = 0; r < rows; ++r) {
        // Profile slope gives the normal's tilt.
        glm::vec2 d = profile[std::min(r + 1, rows - 1)] - profile[std::max(r - 1, 0)];
        // One column more than there are segments: the last lies on the first but carries u = 1,
        // so the texture does not run backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * s / segments;
            glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
            glm::vec3 p = axis + dir * profile[r].x + glm::vec3(0, profile[r].y, 0);
            // The slope turned by a right angle: a vertical wall, d = (0, 1), gives a level
            // normal, and one narrowing upwards, d = (-1, 1), tilts it up.
            glm::vec3 n = dir * d.y - glm::vec3(0, d.x, 0);
            m.addVertex(p, n, uv.at(static_cast<float>(s) / segments, along[r] / total));
        }
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            int a = base + r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
            m.addTriangle(a, b, d);
            m.addTriangle(a, d, c);
        }
    auto cap = [&](int r, bool top) {
        // A profile ending on the axis is already closed by its own point.
        if (profile[r].x <= 1e-5f) return;
        glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
        glm::vec3 c = axis + glm::vec3(0, profile[r].y, 0);
        int center = m.addVertex(c, n, uv.at(0.5f, top ? 1.0f : 0.0f));
        int first = static_cast<int>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * s / segments;
            glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
            m.addVertex(c + dir * profile[r].x, n, uv.at(0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z));
        }
        for (int s = 0; s < segments; ++s) {
            if (top) m.addTriangle(center, first + s, first + s + 1);
            else m.addTriangle(center, first + s + 1, first + s);
        }
    };
    if (capBottom) cap(0, false);
    if (capTop) cap(rows - 1, true);
}

// Sweeps a circle along the path, with a radius for each point. Neighbouring points must differ or
// the tangent has no direction, and a closed path needs at least three, because with two both
// neighbours are the same point.
void addTube(Mesh& m, const std::vector<TubePoint>& path, int segments, UvRect uv, bool closed, bool caps) {
    int n = static_cast<int>(path.size());
    if (n < 2) return;
    auto tangentAt = [&](int i) {
        glm::vec3 a = closed ? path[(i - 1 + n) % n].center : path[std::max(i - 1, 0)].center;
        glm::vec3 b = closed ? path[(i + 1) % n].center : path[std::min(i + 1, n - 1)].center;
        return glm::normalize(b - a);
    };
    // Parallel transport keeps the rings from twisting along the path.
    std::vector<glm::vec3> side(n), up(n);
    glm::vec3 t0 = tangentAt(0);
    side[0] = perpendicular(t0);
    for (int i = 1; i < n; ++i) {
        glm::vec3 t = tangentAt(i);
        // Removes the part of the previous side vector that lies along the new tangent; if nothing
        // is left after a sharp bend, a fresh perpendicular is taken.
        glm::vec3 s = side[i - 1] - t * glm::dot(side[i - 1], t);
        side[i] = glm::length(s) > 1e-5f ? glm::normalize(s) : perpendicular(t);
    }
    for (int i = 0; i < n; ++i) up[i] = glm::cross(tangentAt(i), side[i]);
    std::vector<float> along(n + 1, 0.0f);
    // The last entry adds the stretch from the final point back to the first, which only a closed
    // tube uses.
    for (int i = 1; i <= n; ++i) along[i] = along[i - 1] + glm::length(path[i % n].center - path[i - 1].center);
    // A closed tube repeats its first ring at the end so v can reach 1 there: 14 points make 15
    // rings.
    int rings = closed ? n + 1 : n;
    float total = std::max(along[rings - 1], 1e-6f);
    int base = static_cast<int>(m.vertices.size());
    for (int r = 0; r < rings; ++r) {
        int i = r % n;
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * s / segments;
            glm::vec3 dir = side[i] * std::cos(a) + up[i] * std::sin(a);
            m.addVertex(path[i].center + dir * path[i].radius, dir,
                        uv.at(static_cast<float>(s) / segments, along[r] / total));
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            int a = base + r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
            m.addTriangle(a, b, d);
            m.addTriangle(a, d, c);
        }
    if (closed || !caps) return;
    for (int end = 0; end < 2; ++end) {
        int i = end == 0 ? 0 : n - 1;
        if (path[i].radius <= 1e-5f) continue;
        glm::vec3 nrm = tangentAt(i) * (end == 0 ? -1.0f : 1.0f);
        int center = m.addVertex(path[i].center, nrm, uv.at(0.5f, end == 0 ? 0.0f : 1.0f));
        int first = static_cast<int>(m.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * s / segments;
            glm::vec3 dir = side[i] * std::cos(a) + up[i] * std::sin(a);
            m.addVertex(path[i].center + dir * path[i].radius, nrm, uv.at(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
        }
        for (int s = 0; s < segments; ++s) {
            // The start cap looks back along the path, so its triangles run the opposite way to
            // the end cap's.
            if (end == 0) m.addTriangle(center, first + s + 1, first + s);
            else m.addTriangle(center, first + s, first + s + 1);
        }
    }
}

// An ellipsoid whose surface displace may scale in or out for each direction. The normals are
// those of the plain ellipsoid; computeNormals gives them for the displaced shape. All radii must
// be non-zero.
void addBlob(Mesh& m, glm::vec3 center, glm::vec3 radii, int rings, int segments, UvRect uv,
             const std::function<float(glm::vec3)>& displace) {
    int base = static_cast<int>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;  // 0 at the bottom pole
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * s / segments;
            glm::vec3 dir(std::sin(phi) * std::cos(a), -std::cos(phi), -std::sin(phi) * std::sin(a));
            // The seam column reuses the first column's direction so displacement matches across it.
            if (s == segments) dir = glm::vec3(std::sin(phi), -std::cos(phi), 0.0f);
            float k = displace ? displace(dir) : 1.0f;
            glm::vec3 p = center + dir * radii * k;
            m.addVertex(p, dir / radii, uv.at(static_cast<float>(s) / segments, static_cast<float>(r) / rings));
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            int a = base + r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
            // At each pole a whole row of vertices falls on one point, so the triangle with two
            // corners there is left out. With 4 rings and 6 segments that leaves 36 of 48.
            if (r != 0) m.addTriangle(a, b, d);
            if (r != rings - 1) m.addTriangle(a, d, c);
        }
}

// All points share the normal taken at p0, so the quad should be flat. Both nu and nv must be at
// least 1.
void addGridQuad(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, UvRect uv, int nu, int nv) {
    glm::vec3 n = glm::cross(p1 - p0, p3 - p0);
    int base = static_cast<int>(m.vertices.size());
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            float s = static_cast<float>(i) / nu, t = static_cast<float>(j) / nv;
            glm::vec3 bottom = p0 + (p1 - p0) * s, top = p3 + (p2 - p3) * s;
            m.addVertex(bottom + (top - bottom) * t, n, uv.at(s, t));
        }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            int a = base + j * (nu + 1) + i, b = a + 1, c = a + nu + 1, d = c + 1;
            m.addTriangle(a, b, d);
            m.addTriangle(a, d, c);
        }
}

// Needs at least two rows, all as long as the first. The front is the side given by the step to
// the next column crossed with the step to the next row.
void addGrid(Mesh& m, const std::vector<std::vector<glm::vec3>>& rows, UvRect uv, bool wrap) {
    // Built apart so that computeNormals smooths only this grid and leaves the normals already in
    // m alone. It also hides the seam of a wrapped grid, whose repeated column lies on the first.
    Mesh part;
    int nr = static_cast<int>(rows.size());
    int nc = static_cast<int>(rows[0].size());
    int cols = wrap ? nc + 1 : nc;
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < cols; ++c)
            part.addVertex(rows[r][c % nc], {0, 1, 0},
                           uv.at(static_cast<float>(c) / (cols - 1), static_cast<float>(r) / (nr - 1)));
    for (int r = 0; r + 1 < nr; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            int a = r * cols + c, b = a + 1, cc = a + cols, d = cc + 1;
            part.addTriangle(a, b, d);
            part.addTriangle(a, d, cc);
        }
    part.computeNormals();
    m.append(part);
}

void fitToBox(Mesh& m, glm::vec3 lo, glm::vec3 hi) {
    glm::vec3 a = m.boundsMin(), b = m.boundsMax();
    // The floor avoids dividing by zero for a mesh flat along an axis; its points then land on lo.
    glm::vec3 scale = (hi - lo) / glm::max(b - a, glm::vec3(1e-6f));
    glm::mat4 t(1.0f);
    t[0][0] = scale.x;
    t[1][1] = scale.y;
    t[2][2] = scale.z;
    // Sends the old minimum to lo after scaling: fitting -1..3 into 0..2 gives scale 0.5 and
    // offset 0.5, so -1 goes to 0 and 3 to 2.
    t[3] = glm::vec4(lo - a * scale, 1.0f);
    m.transform(t);
}

// Repeats the whole uv rectangle in each of nu by nv cells, as a region of an atlas cannot repeat
// by wrapping. Raising sub adds vertices without changing the look of a flat quad: 3 by 1 cells
// have 12 vertices at sub 1 and 27 at sub 2.
void addTiledQuad(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, UvRect uv, int nu, int nv,
                  int sub) {
    auto at = [&](float s, float t) {
        glm::vec3 bottom = p0 + (p1 - p0) * s, top = p3 + (p2 - p3) * s;
        return bottom + (top - bottom) * t;
    };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            addGridQuad(m, at(static_cast<float>(i) / nu, static_cast<float>(j) / nv),
                        at(static_cast<float>(i + 1) / nu, static_cast<float>(j) / nv),
                        at(static_cast<float>(i + 1) / nu, static_cast<float>(j + 1) / nv),
                        at(static_cast<float>(i) / nu, static_cast<float>(j + 1) / nv), uv, sub, sub);
}
