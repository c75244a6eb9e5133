/*
 * Copies a Geometry's vectors into GL buffers tied to one vertex array, so drawing needs just that
 * array and an index count. upload() fills the object through arrayBuffer() and returns it as a
 * shared pointer to const; the destructor deletes the GL names when the last holder lets go. The
 * GL context must be current for that too.
 */
#include "render/GpuMesh.h"

#include "render/Geometry.h"
#include "render/gl.h"

#include <vector>

namespace {
// Records the buffer in whichever vertex array is bound, so the caller binds that first. Stride 0
// means tightly packed elements.
template <typename T>
GLuint arrayBuffer(const std::vector<T>& data, GLuint attribute, GLint components) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}
}  // namespace

std::shared_ptr<const GpuMesh> GpuMesh::upload(const Geometry& g) {
    std::shared_ptr<GpuMesh> mesh(new GpuMesh());
    mesh->indexCount_ = static_cast<std::int32_t>(g.indices.size());
    glGenVertexArrays(1, &mesh->vertexArray_);
    glBindVertexArray(mesh->vertexArray_);
    mesh->positionBuffer_ = arrayBuffer(g.positions, 0, 3);
    mesh->normalBuffer_ = arrayBuffer(g.normals, 1, 3);
    // A model without texture coordinates samples (0, 0): the attribute stays off with its default.
    if (!g.texCoords.empty()) mesh->texCoordBuffer_ = arrayBuffer(g.texCoords, 2, 2);
    if (!g.colors.empty()) mesh->colorBuffer_ = arrayBuffer(g.colors, 3, 3);
    glGenBuffers(1, &mesh->indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    // The vertex array is unbound first because it stores the element buffer binding; clearing
    // that binding earlier would leave draw() without indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mesh;
}

GpuMesh::~GpuMesh() {
    const GLuint buffers[] = {positionBuffer_, colorBuffer_, normalBuffer_, texCoordBuffer_, indexBuffer_};
    // Buffers that were not created are still 0, which glDeleteBuffers ignores.
    glDeleteBuffers(5, buffers);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::draw() const {
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
