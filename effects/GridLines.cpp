#include "effects/GridLines.h"

#include <cmath>

namespace {

const glm::vec3 edgeColour{1.0f, 1.0f, 0.0f};
const glm::vec3 lineColour{0.7f, 0.7f, 0.7f};

void addSegment(std::vector<float>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& colour) {
    out.insert(out.end(), {a.x, a.y, a.z, colour.r, colour.g, colour.b});
    out.insert(out.end(), {b.x, b.y, b.z, colour.r, colour.g, colour.b});
}

bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

}  // namespace

std::vector<float> gridLineVertices(const GridBox& box) {
    const float x0 = box.centreX - box.sizeX / 2.0f, x1 = box.centreX + box.sizeX / 2.0f;
    const float z0 = box.centreZ - box.sizeZ / 2.0f, z1 = box.centreZ + box.sizeZ / 2.0f;
    const float y0 = -2.0f, y1 = box.height - 2.0f;
    const float s = box.spacing;
    std::vector<float> out;

    // The box: bottom rectangle, the four uprights, top rectangle.
    const glm::vec2 corners[4] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    auto rectangle = [&](float y) {
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
            addSegment(out, {a.x, y, a.y}, {b.x, y, b.y}, edgeColour);
        }
    };
    rectangle(y0);
    for (const glm::vec2& c : corners) addSegment(out, {c.x, y0, c.y}, {c.x, y1, c.y}, edgeColour);
    rectangle(y1);

    // A spacing of zero or less would never leave the loops: the box alone is drawn then.
    if (!(s > 0.0f)) return out;

    // Horizontal lines across the inside of each level; the box's own sides are not repeated.
    for (float y = y0; y <= y1; y += s) {
        for (float x = x0 + s; x < x1; x += s) addSegment(out, {x, y, z0}, {x, y, z1}, lineColour);
        for (float z = z0 + s; z < z1; z += s) addSegment(out, {x0, y, z}, {x1, y, z}, lineColour);
    }
    // Uprights at every lattice point except the corners, where the yellow edge stands.
    for (float x = x0; x <= x1; x += s) {
        for (float z = z0; z <= z1; z += s) {
            const bool corner = (near(x, x0) || near(x, x1)) && (near(z, z0) || near(z, z1));
            if (!corner) addSegment(out, {x, y0, z}, {x, y1, z}, lineColour);
        }
    }
    return out;
}

glm::vec2 gridCellCentre(const glm::vec3& camera, float sizeX, float sizeZ) {
    return {std::floor(camera.x / sizeX) * sizeX + sizeX / 2.0f, std::floor(camera.z / sizeZ) * sizeZ + sizeZ / 2.0f};
}

bool gridCentreMoved(const glm::vec2& current, const glm::vec2& next) {
    return std::fabs(next.x - current.x) > 0.1f || std::fabs(next.y - current.y) > 0.1f;
}
