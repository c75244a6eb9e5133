#pragma once
// The generator's triangle mesh and the shape builders every model is made from.
// Front faces are counter-clockwise, y is up, texture v = 0 is the bottom row of the image.
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A rectangle of the texture a part is mapped into; beyond [0, 1] it repeats (tileable textures only).
struct UvRect {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    glm::vec2 at(float s, float t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

// A point of a tube's centre line and the tube's radius there.
struct TubePoint {
    glm::vec3 center;
    float radius;
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;

    int addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
    void addTriangle(int a, int b, int c);
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends `other` moved by `transform` (normals by its inverse transpose).
    void append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void transform(const glm::mat4& m);
    // Smooth normals from the triangles, shared by vertices at the same position (seams stay smooth).
    void computeNormals();

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    // The mean of the vertex positions (what the game centres a collider on).
    glm::vec3 vertexAverage() const;
};

// Flat quad p0..p3 counter-clockwise seen from the front; `twoSided` adds the back face.
void addQuad(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, UvRect uv, bool twoSided = false);
// Axis-aligned box from lo to hi, each face mapped onto the whole rect; `skipFaces` bits leave faces out
// (1 -x, 2 +x, 4 -y, 8 +y, 16 -z, 32 +z).
void addBox(Mesh& m, glm::vec3 lo, glm::vec3 hi, UvRect uv, int skipFaces = 0);
// Surface of revolution about the y axis through `axis`: profile points are (radius, y) from bottom to top.
// Caps close the first and last ring when their radius is above zero. Texture v runs over the profile's
// length, or over `vLength` when it is longer (a profile cut short keeps the texture of its whole).
void addLathe(Mesh& m, glm::vec3 axis, const std::vector<glm::vec2>& profile, int segments, UvRect uv,
              bool capBottom = false, bool capTop = false, float vLength = 0.0f);
// Tube along a path; `closed` joins the last point to the first (a ring). Open ends are capped when `caps`.
void addTube(Mesh& m, const std::vector<TubePoint>& path, int segments, UvRect uv, bool closed = false,
             bool caps = true);
// Quad p0..p3 split into nu × nv cells (finer tessellation, same look).
void addGridQuad(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, UvRect uv, int nu, int nv);
// Quad p0..p3 cut into nu × nv cells that each show the whole rect (an atlas region tiled across a
// large face); every cell is further split `sub` × `sub` times.
void addTiledQuad(Mesh& m, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, UvRect uv, int nu, int nv,
                  int sub = 1);
// Surface through rows of points (each row the same count, bottom row first); columns run counter-clockwise
// seen from above for an outward-facing wrap. `wrap` joins the last column to the first.
void addGrid(Mesh& m, const std::vector<std::vector<glm::vec3>>& rows, UvRect uv, bool wrap);
// Scales and moves the mesh so its bounds are exactly lo..hi.
void fitToBox(Mesh& m, glm::vec3 lo, glm::vec3 hi);
// Lat-long sphere of radii `radii` around `center`, each vertex pushed out by displace(unit direction)
// times the radii; normals recomputed by the caller when displaced.
void addBlob(Mesh& m, glm::vec3 center, glm::vec3 radii, int rings, int segments, UvRect uv,
             const std::function<float(glm::vec3)>& displace = nullptr);
