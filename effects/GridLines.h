#pragma once
// The debug grid's line list and the cell it is centred on, computed without GL.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

// The grid box around a centre in the ground plane: sizeX by sizeZ, from y = -2 up to height - 2.
struct GridBox {
    float sizeX = 20.0f;
    float height = 80.0f;
    float sizeZ = 20.0f;
    float spacing = 5.0f;
    float centreX = 0.0f;
    float centreZ = 0.0f;
};

// Six floats per vertex (position x, y, z, colour r, g, b), two vertices per line: the yellow box
// edges first, then the grey horizontal lines level by level, then the grey vertical lines.
std::vector<float> gridLineVertices(const GridBox& box);

// Centre of the sizeX by sizeZ ground cell holding the camera (x and z of the result).
glm::vec2 gridCellCentre(const glm::vec3& camera, float sizeX, float sizeZ);

// True when `next` lies more than 0.1 from `current` on either axis.
bool gridCentreMoved(const glm::vec2& current, const glm::vec2& next);
