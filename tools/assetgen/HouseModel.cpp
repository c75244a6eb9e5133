#include "HouseModel.h"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "Noise.h"
#include "Surfaces.h"

namespace {
// Texture atlas (1024 × 1024).
const UvRect kWall{0.0f, 0.5f, 0.5f, 1.0f};
const UvRect kRoof{0.5f, 0.5f, 1.0f, 1.0f};
const UvRect kStone{0.0f, 0.25f, 0.25f, 0.5f};
const UvRect kDoor{0.25f, 0.25f, 0.375f, 0.5f};
const UvRect kWindow{0.375f, 0.375f, 0.5f, 0.5f};
const UvRect kTrim{0.5f, 0.25f, 0.75f, 0.5f};
const UvRect kGable{0.75f, 0.25f, 1.0f, 0.5f};

// Footprint of the walls, roof overhang, heights.
constexpr float kHalfX = 7.5f, kHalfZ = 4.0f, kWallTop = 3.5f, kRidge = 6.0f, kEave = 3.25f, kOver = 0.5f;

// A flat board of the given thickness over the quad p0..p3 (counter-clockwise from the front): its two
// faces lie apart, so a board seen from either side never fights with its own back face.
void addBoard(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float thickness, UvRect uv) {
    const glm::vec3 half = glm::normalize(glm::cross(p1 - p0, p3 - p0)) * (thickness * 0.5f);
    addQuad(m, p0 + half, p1 + half, p2 + half, p3 + half, uv);
    addQuad(m, p1 - half, p0 - half, p3 - half, p2 - half, uv);
    const glm::vec3 c[4] = {p0, p1, p2, p3};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = c[i], b = c[(i + 1) % 4];
        addQuad(m, a - half, b - half, b + half, a + half, uv);
    }
}

// addGridQuad facing `outward`: the grid's points are worked out from p0..p3 as given, so a face
// split along the same edge gets the same points there, and the winding is turned if need be.
void addFacingGridQuad(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 outward, UvRect uv,
                       int nu, int nv) {
    Mesh part;
    addGridQuad(part, p0, p1, p2, p3, uv, nu, nv);
    if (glm::dot(glm::cross(p1 - p0, p3 - p0), outward) < 0.0f) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3)
            std::swap(part.indices[i + 1], part.indices[i + 2]);
        for (Vertex& v : part.vertices) v.normal = -v.normal;
    }
    m.append(part);
}

void addWindow(Mesh& m, glm::vec3 center, glm::vec3 right, glm::vec3 out) {
    glm::vec3 up(0, 1, 0);
    float w = 0.55f, h = 0.7f;
    glm::vec3 c = center + out * 0.015f;
    addQuad(m, c - right * w - up * h, c + right * w - up * h, c + right * w + up * h, c - right * w + up * h, kWindow);
    // Frame and sill, then two hanging shutters a little open. The frame stands clear of the wall
    // (its back 2 cm out, the glass 1.5 cm) and the cross bars differ in depth, so no two faces share a plane.
    auto beam = [&](glm::vec3 a, glm::vec3 b, float t) {
        glm::vec3 lo = glm::min(a, b) - glm::vec3(t), hi = glm::max(a, b) + glm::vec3(t);
        addBox(m, lo, hi, kTrim);
    };
    glm::vec3 f = center + out * 0.08f;
    beam(f - right * w - up * h, f + right * w - up * h, 0.06f);
    beam(f - right * w + up * h, f + right * w + up * h, 0.06f);
    beam(f - right * w - up * h, f - right * w + up * h, 0.05f);
    beam(f + right * w - up * h, f + right * w + up * h, 0.05f);
    beam(f - up * h, f + up * h, 0.025f);
    beam(f - right * w, f + right * w, 0.018f);
    for (int s = -1; s <= 1; s += 2) {
        glm::vec3 hinge = center + right * (w + 0.1f) * static_cast<float>(s) + out * 0.06f;
        glm::vec3 swing = glm::normalize(right * static_cast<float>(s) * 0.8f + out * 0.6f) * 0.55f;
        glm::vec3 p0 = hinge - up * h, p1 = hinge + swing - up * h, p2 = hinge + swing + up * h, p3 = hinge + up * h;
        if (s < 0) addBoard(m, p1, p0, p3, p2, 0.03f, kDoor);
        else addBoard(m, p0, p1, p2, p3, 0.03f, kDoor);
    }
}

// The house without the tessellation that balances its vertex average: the east (+x) wall and the
// east half of the south (+z) wall and roof get their cells split `eastSub` and `roofSub` times.
Mesh houseBody(int eastSub, int roofSub) {
    Mesh m;
    // Stone footing round the walls.
    const float fx = kHalfX + 0.1f, fz = kHalfZ + 0.1f, f0 = -0.4f, f1 = 0.45f;
    addTiledQuad(m, {-fx, f0, fz}, {fx, f0, fz}, {fx, f1, fz}, {-fx, f1, fz}, kStone, 10, 1);
    addTiledQuad(m, {fx, f0, -fz}, {-fx, f0, -fz}, {-fx, f1, -fz}, {fx, f1, -fz}, kStone, 10, 1);
    addTiledQuad(m, {fx, f0, fz}, {fx, f0, -fz}, {fx, f1, -fz}, {fx, f1, fz}, kStone, 5, 1);
    addTiledQuad(m, {-fx, f0, -fz}, {-fx, f0, fz}, {-fx, f1, fz}, {-fx, f1, -fz}, kStone, 5, 1);
    // The footing's top, the ledge between its faces and the walls' foot.
    addTiledQuad(m, {-fx, f1, fz}, {fx, f1, fz}, {kHalfX, f1, kHalfZ}, {-kHalfX, f1, kHalfZ}, kStone, 10, 1);
    addTiledQuad(m, {-kHalfX, f1, -kHalfZ}, {kHalfX, f1, -kHalfZ}, {fx, f1, -fz}, {-fx, f1, -fz}, kStone, 10, 1);
    addTiledQuad(m, {fx, f1, fz}, {fx, f1, -fz}, {kHalfX, f1, -kHalfZ}, {kHalfX, f1, kHalfZ}, kStone, 5, 1);
    addTiledQuad(m, {-fx, f1, -fz}, {-fx, f1, fz}, {-kHalfX, f1, kHalfZ}, {-kHalfX, f1, -kHalfZ}, kStone, 5, 1);
    // Plank walls.
    const float y0 = f1;
    addTiledQuad(m, {-kHalfX, y0, kHalfZ}, {0, y0, kHalfZ}, {0, kWallTop, kHalfZ}, {-kHalfX, kWallTop, kHalfZ}, kWall, 3, 1);
    addTiledQuad(m, {0, y0, kHalfZ}, {kHalfX, y0, kHalfZ}, {kHalfX, kWallTop, kHalfZ}, {0, kWallTop, kHalfZ}, kWall, 3, 1,
                 roofSub);
    addTiledQuad(m, {kHalfX, y0, -kHalfZ}, {-kHalfX, y0, -kHalfZ}, {-kHalfX, kWallTop, -kHalfZ},
                 {kHalfX, kWallTop, -kHalfZ}, kWall, 6, 1);
    addTiledQuad(m, {kHalfX, y0, kHalfZ}, {kHalfX, y0, -kHalfZ}, {kHalfX, kWallTop, -kHalfZ}, {kHalfX, kWallTop, kHalfZ},
                 kWall, 3, 1, eastSub);
    addTiledQuad(m, {-kHalfX, y0, -kHalfZ}, {-kHalfX, y0, kHalfZ}, {-kHalfX, kWallTop, kHalfZ},
                 {-kHalfX, kWallTop, -kHalfZ}, kWall, 3, 1);
    // Gables.
    for (int s = -1; s <= 1; s += 2) {
        float x = kHalfX * s;
        glm::vec3 a(x, kWallTop, kHalfZ * s), b(x, kWallTop, -kHalfZ * s), top(x, kRidge, 0.0f);
        glm::vec3 n(static_cast<float>(s), 0, 0);
        int i0 = m.addVertex(a, n, kGable.at(0, 0)), i1 = m.addVertex(b, n, kGable.at(1, 0)),
            i2 = m.addVertex(top, n, kGable.at(0.5f, 1));
        m.addTriangle(i0, i1, i2);
    }
    // Roof: two slabs from the ridge to the eaves, overhanging on every side.
    for (int s = -1; s <= 1; s += 2) {
        float z = (kHalfZ + kOver) * s;
        glm::vec3 e0(-kHalfX - kOver, kEave, z), e1(kHalfX + kOver, kEave, z);
        glm::vec3 r0(-kHalfX - kOver, kRidge + 0.12f, 0.0f), r1(kHalfX + kOver, kRidge + 0.12f, 0.0f);
        glm::vec3 em(0, kEave, z), rm(0, kRidge + 0.12f, 0.0f);
        if (s > 0) {
            addTiledQuad(m, e0, em, rm, r0, kRoof, 3, 2);
            addTiledQuad(m, em, e1, r1, rm, kRoof, 3, 2, roofSub);
        }
        else {
            addTiledQuad(m, e1, e0, r0, r1, kRoof, 6, 2);
        }
        // Underside and the edge of the slab, split where the top is along the eave, so the faces
        // meet corner to corner and no crack opens between them.
        glm::vec3 d(0, -0.15f, 0);
        const glm::vec3 down(0, -1, 0);
        if (s > 0) {
            addGridQuad(m, e0 + d, em + d, em, e0, kTrim, 3, 1);
            addGridQuad(m, em + d, e1 + d, e1, em, kTrim, 3 * roofSub, 1);
            addFacingGridQuad(m, e0 + d, em + d, rm + d, r0 + d, down, kTrim, 3, 1);
            addFacingGridQuad(m, em + d, e1 + d, r1 + d, rm + d, down, kTrim, 3 * roofSub, 1);
        } else {
            addGridQuad(m, e1 + d, e0 + d, e0, e1, kTrim, 6, 1);
            addFacingGridQuad(m, e1 + d, e0 + d, r0 + d, r1 + d, down, kTrim, 6, 1);
        }
        // The slab's ends over the gables, split where the top is: the house is closed all round, so
        // nothing inside it shows.
        const int eastRows = s > 0 ? 2 * roofSub : 2;
        addFacingGridQuad(m, e0 + d, e0, r0, r0 + d, {-1, 0, 0}, kTrim, 1, 2);
        addFacingGridQuad(m, e1 + d, e1, r1, r1 + d, {1, 0, 0}, kTrim, 1, eastRows);
    }
    // Ridge beam and corner posts. The beam reaches a little past the slabs, so its ends do not lie in
    // the plane of theirs.
    addBox(m, {-kHalfX - kOver - 0.03f, kRidge - 0.05f, -0.15f}, {kHalfX + kOver + 0.03f, kRidge + 0.22f, 0.15f},
           kTrim);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            glm::vec3 c(kHalfX * sx, 0, kHalfZ * sz);
            addBox(m, c + glm::vec3(-0.14f, 0.4f, -0.14f), c + glm::vec3(0.14f, kWallTop + 0.05f, 0.14f), kTrim);
        }
    // Chimney at the east end.
    addBox(m, {4.6f, 3.0f, -2.4f}, {5.5f, 6.15f, -1.5f}, kStone);
    addBox(m, {4.5f, 6.0f, -2.5f}, {5.6f, 6.25f, -1.4f}, kTrim);
    // Door with its frame and a stone step at the west end.
    float dz = 0.0f;
    addQuad(m, {-kHalfX - 0.04f, 0.45f, dz - 0.6f}, {-kHalfX - 0.04f, 0.45f, dz + 0.6f},
            {-kHalfX - 0.04f, 2.75f, dz + 0.6f}, {-kHalfX - 0.04f, 2.75f, dz - 0.6f}, kDoor);
    // The jambs stand on the footing's top, so they have no bottom face to lie in its plane.
    addBox(m, {-kHalfX - 0.14f, 0.45f, dz + 0.6f}, {-kHalfX + 0.02f, 2.9f, dz + 0.78f}, kTrim, 4);
    addBox(m, {-kHalfX - 0.14f, 0.45f, dz - 0.78f}, {-kHalfX + 0.02f, 2.9f, dz - 0.6f}, kTrim, 4);
    addBox(m, {-kHalfX - 0.16f, 2.75f, dz - 0.85f}, {-kHalfX + 0.01f, 2.95f, dz + 0.85f}, kTrim);
    addBox(m, {-kHalfX - 0.12f, 1.5f, dz - 0.5f}, {-kHalfX - 0.05f, 1.6f, dz - 0.4f}, kTrim);  // handle
    addBox(m, {-kHalfX - 1.0f, -0.38f, dz - 1.0f}, {-kHalfX - 0.05f, 0.3f, dz + 1.0f}, kStone);
    // Windows: three on each long side, one on the east end, one beside the door.
    for (int i = -1; i <= 1; ++i) {
        addWindow(m, {i * 4.2f, 2.0f, kHalfZ}, {1, 0, 0}, {0, 0, 1});
        addWindow(m, {-i * 4.2f, 2.0f, -kHalfZ}, {-1, 0, 0}, {0, 0, -1});
    }
    addWindow(m, {kHalfX, 2.0f, 1.2f}, {0, 0, -1}, {1, 0, 0});
    addWindow(m, {-kHalfX, 2.0f, -2.4f}, {0, 0, 1}, {-1, 0, 0});
    return m;
}
}  // namespace

glm::vec3 houseVertexAverageTarget() {
    // World collider offset (1.5, 0, 1.0) from the vertex average; the house stands turned by 175 degrees
    // and scaled by 0.8, so in model units the average must sit that offset, turned back, from the centre.
    const float a = 3.054326f, scale = 0.8f;
    glm::vec3 w(-1.5f / scale, 0.0f, -1.0f / scale);
    return {w.x * std::cos(a) - w.z * std::sin(a), 0.0f, w.x * std::sin(a) + w.z * std::cos(a)};
}

Mesh makeHouseMesh() {
    // Choose the extra tessellation that brings the vertex average closest to where the collider wants it.
    glm::vec3 want = houseVertexAverageTarget();
    Mesh best;
    float bestErr = std::numeric_limits<float>::max();
    for (int east = 1; east <= 16; ++east)
        for (int roof = 1; roof <= 16; ++roof) {
            Mesh m = houseBody(east, roof);
            glm::vec3 centre = (m.boundsMin() + m.boundsMax()) * 0.5f;
            glm::vec3 off = m.vertexAverage() - centre;
            float err = std::fabs(off.x - want.x) + std::fabs(off.z - want.z) + 0.001f * m.triangleCount() / 100.0f;
            if (err < bestErr) {
                bestErr = err;
                best = std::move(m);
            }
        }
    return best;
}

Image makeHouseTexture() {
    Image img(1024, 1024);
    paintRegion(img, {0, 0, 1, 0.25f}, [](float u, float v) { return glm::vec3(0.08f) * (1.0f + 0.2f * tileFbm(u, v, 8, 2)); });
    paintRegion(img, kWall, [](float u, float v) {
        // Weathered grey-brown boards, darker and damp towards the ground.
        glm::vec3 c = plankSurface(u, v, {0.36f, 0.30f, 0.24f}, 11);
        return c * (0.7f + 0.3f * v);
    });
    paintRegion(img, kGable, [](float u, float v) { return plankSurface(u, v, {0.33f, 0.28f, 0.22f}, 32); });
    paintRegion(img, kRoof, shingleSurface);
    paintRegion(img, kStone, [](float u, float v) { return stoneSurface(u, v, {0.38f, 0.37f, 0.36f}, 401); });
    paintRegion(img, kDoor, [](float u, float v) {
        // Faded oxblood paint over the planks, worn through to the wood in places: it stands out from the walls.
        glm::vec3 wood = plankSurface(u, v, {0.30f, 0.2f, 0.12f}, 5);
        float worn = smoothstep01(0.15f, 0.45f, tileFbm(u, v, 4, 5, 0.55f, 421));
        glm::vec3 c = mixColor(wood * glm::vec3(1.9f, 0.75f, 0.7f), wood, worn);
        // Two cross braces of the plank door.
        float brace = std::fabs(v - 0.2f) < 0.04f || std::fabs(v - 0.8f) < 0.04f ? 0.75f : 1.0f;
        return c * brace;
    });
    paintRegion(img, kWindow, [](float u, float v) {
        // Dark old glass with a faint cold reflection. It is painted in blue alone, with no red or green
        // at all (no other texture of the game is): the scene lights such glass from behind once the power is on.
        float refl = smoothstep01(0.2f, 0.0f, std::fabs(u - v + 0.2f)) * 0.25f;
        float b = (0.16f + 0.3f * refl) * (0.8f + 0.4f * tileFbm(u, v, 8, 3, 0.5f, 411));
        return glm::vec3(0.0f, 0.0f, b);
    });
    paintRegion(img, kTrim, [](float u, float v) { return plankSurface(v, u, {0.25f, 0.2f, 0.16f}, 3); });
    return img;
}
