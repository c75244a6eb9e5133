/*
 * Prepares the basic GL objects once a context exists, releases them again, and reads the window
 * back for screenshots. FrameworkObjects carries the GL names from initFramework to
 * releaseFramework, and its started flag makes a repeated release harmless. All three entry points
 * issue GL calls, so they belong to the time the context is current.
 */
#include "app/Framework.h"

#include "core/Console.h"
#include "app/Screenshot.h"
#include "render/Shader.h"
#include "render/gl.h"

#include <memory>

#include <vector>

namespace {
// A 32 x 16 grid of positions in the unit square, triangulated over its first 24 x 12 cells:
// 512 positions, 576 triangles.
void createBuiltinMesh(FrameworkObjects& objects) {
    constexpr int columns = 32, rows = 16, cellColumns = 24, cellRows = 12;
    std::vector<float> positions;
    positions.reserve(columns * rows * 3);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Dividing by columns - 1 makes the ends exact: c = 0 gives -1 and c = 31 gives +1.
            positions.push_back(-1.0f + 2.0f * c / (columns - 1));
            positions.push_back(-1.0f + 2.0f * r / (rows - 1));
            positions.push_back(0.0f);
        }
    }
    std::vector<GLuint> indices;
    indices.reserve(cellColumns * cellRows * 6);
    for (int r = 0; r < cellRows; ++r) {
        for (int c = 0; c < cellColumns; ++c) {
            // Rows are 32 positions apart, so the first cell has a = 0, b = 1, d = 32, e = 33 and
            // yields triangles 0, 1, 33 and 0, 33, 32, both counter-clockwise seen from +z.
            GLuint a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
            indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    }
    glGenVertexArrays(1, &objects.meshVao);
    glBindVertexArray(objects.meshVao);
    glGenBuffers(1, &objects.meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, objects.meshVbo);
    glBufferData(GL_ARRAY_BUFFER, positions.size() * sizeof(float), positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Stride 0 means tightly packed; the call also ties the currently bound vertex buffer to
    // attribute 0 of the vertex array.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &objects.meshEbo);
    // The vertex array remembers this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, objects.meshEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLuint), indices.data(), GL_STATIC_DRAW);
    objects.meshIndexCount = static_cast<GLsizei>(indices.size());
    // Unbound before the index buffer; the other way round, the next call would detach the indices
    // from the vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
}  // namespace

bool initFramework(FrameworkObjects& objects) {
    objects.started = true;
    if (!glfwGetCurrentContext()) {
        logOut("No context available. Exiting.");
        return false;
    }
    if (!GLEW_VERSION_3_0) {
        logOut("GLEW not available. Exiting.");
        return false;
    }
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // A program already in use is left current, and defaultProgram then stays null.
    if (current == 0) {
        objects.defaultProgram = std::make_unique<Shader>();
        objects.defaultProgram->useProgram();
    }
    createBuiltinMesh(objects);
    return true;
}

void releaseFramework(FrameworkObjects& objects) {
    if (!objects.started) return;
    glDeleteBuffers(1, &objects.meshVbo);
    glDeleteBuffers(1, &objects.meshEbo);
    glDeleteVertexArrays(1, &objects.meshVao);
    // GL ignores name 0 when deleting, so cleared names cannot hit objects made later.
    objects.meshVbo = objects.meshEbo = objects.meshVao = 0;
    objects.meshIndexCount = 0;
    objects.defaultProgram.reset();
    objects.started = false;
}

bool saveScreenshot(const std::string& baseName, std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    // The default alignment of 4 would pad rows: at width 333 a row is 999 bytes but would take
    // 1000, overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    std::string path = baseName + ".ppm";
    if (!writePpm(path, width, height, pixels)) {
        logErr("Failed to write screenshot '" + path + "'");
        return false;
    }
    return true;
}
