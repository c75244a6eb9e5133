#pragma once
// The debug grid: a 20 x 80 x 20 box of lines round the player's ground cell, yellow edges and
// grey lines every few units, drawn over the scene without writing depth.
#include "effects/GridLines.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class Shader;

class GridRenderer {
public:
    GridRenderer(float sizeX, float height, float sizeZ, float spacing);
    ~GridRenderer();
    GridRenderer(const GridRenderer&) = delete;
    GridRenderer& operator=(const GridRenderer&) = delete;

    // Builds the program (a broken one ends the process) and uploads the lines round (0, 0).
    bool init();
    // Refills `vertices` for the current centre.
    void rebuildLines();
    // Recentres on the camera's ground cell, only when the cell changed; no GL call (the next
    // draw uploads the new lines).
    void followCamera(const glm::vec3& cameraPosition);
    // Uploads lines that changed since the last draw, then draws them with the depth test on and
    // depth writes off.
    void draw(const glm::mat4& viewProj);

    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    std::shared_ptr<Shader> shader;
    float sizeX;
    float height;
    float sizeZ;
    float spacing;
    float centreX = 0.0f;
    float centreZ = 0.0f;
    // Position x, y, z and colour r, g, b per vertex; two vertices per line.
    std::vector<float> vertices;
    // `vertices` differ from what the buffer holds.
    bool uploadPending = false;
};
