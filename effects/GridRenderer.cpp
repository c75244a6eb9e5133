/*
 * Keeps a line list on the CPU and a GL buffer that mirrors it, and draws the grid from that
 * buffer. init() must come first, since draw() uses its shader and buffer. After that
 * followCamera() may refill the list and raise uploadPending, and the next draw() sends the new
 * lines before drawing.
 */
#include "effects/GridRenderer.h"

#include "core/AssetPaths.h"
#include "render/Shader.h"
#include "render/gl.h"

GridRenderer::GridRenderer(float sizeX_, float height_, float sizeZ_, float spacing_)
    : sizeX(sizeX_), height(height_), sizeZ(sizeZ_), spacing(spacing_) {}

GridRenderer::~GridRenderer() {
    if (vertexArray != 0) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    vertices.clear();
    shader.reset();
}

bool GridRenderer::init() {
    shader = std::make_shared<Shader>(assetRoot + "shaders/grid.vert", assetRoot + "shaders/grid.frag");
    rebuildLines();
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * vertices.size()), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 6 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    // Colour starts after the three position floats: 12 bytes into each 24-byte vertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    return true;
}

void GridRenderer::rebuildLines() {
    vertices = gridLineVertices(GridBox{sizeX, height, sizeZ, spacing, centreX, centreZ});
}

void GridRenderer::followCamera(const glm::vec3& cameraPosition) {
    const glm::vec2 next = gridCellCentre(cameraPosition, sizeX, sizeZ);
    // With 20-unit cells a camera at x = 23 gives centre 30, and stays there from 20 up to 40, so
    // the lines are rebuilt only on crossing into another cell.
    if (!gridCentreMoved({centreX, centreZ}, next)) return;
    centreX = next.x;
    centreZ = next.y;
    rebuildLines();
    uploadPending = true;
}

void GridRenderer::draw(const glm::mat4& viewProj) {
    if (uploadPending) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // The vertex array remembers the buffer's name, so new contents, even of another size,
        // need no new attribute pointers.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(float) * vertices.size()), vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        uploadPending = false;
    }
    shader->useProgram();
    shader->setMat4("viewProjMatrix", viewProj);
    GLboolean depthWrites = GL_TRUE;
    // Both write masks are read before they are changed, so the caller's own settings return after
    // the draw.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    // Lines crossing the outlined object must not wipe its mark in the outline target's output 1.
    GLboolean markWrites[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleani_v(GL_COLOR_WRITEMASK, 1, markWrites);
    glColorMaski(1, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);

    glBindVertexArray(vertexArray);
    // Six floats make a vertex, so one line of 12 floats counts as 2 vertices.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size() / 6));
    glBindVertexArray(0);

    glColorMaski(1, markWrites[0], markWrites[1], markWrites[2], markWrites[3]);
    glDepthMask(depthWrites);
}
