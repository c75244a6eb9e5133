#pragma once
// CPU-side indexed triangle mesh with a bounding sphere and box.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Geometry {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    std::vector<glm::vec3> colors;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> texCoords;
    glm::vec3 center{0.0f};
    // 0 means not yet computed.
    float radius = 0.0f;
    // The smallest axis-aligned box round the positions, set with the sphere.
    glm::vec3 boxMin{0.0f};
    glm::vec3 boxMax{0.0f};

    // Centre = average of the positions, radius = farthest position, and the box; no-op without positions.
    void computeBounds();
};

// An upright w x h rectangle in the x-y plane facing +z, bottom edge centred on the origin;
// the texture repeats `repeat` times across the width.
Geometry makeQuad(float width, float height, float repeat);

// makeQuad with a back face: the same rectangle again facing -z (its own normals, reversed
// winding, the texture unmirrored from behind), so it shows from both sides with back faces culled.
Geometry makeTwoSidedQuad(float width, float height, float repeat);

// Loads the OBJ subset (v, vt, vn, triangular f) into `out`. Never throws: on failure returns
// false and `error` names the file (and the line for malformed content).
bool loadObj(const std::string& path, Geometry& out, std::string& error);

// The same parse over text already in memory; `name` is used in error messages.
bool parseObj(std::string_view text, const std::string& name, Geometry& out, std::string& error);
