#include "world/SceneObject.h"

#include "render/Frustum.h"
#include "render/Geometry.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "render/gl.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <set>

std::vector<SceneObject> sceneObjects;
std::map<const Geometry*, SharedMesh> sharedVertexArrays;

float largestAxisScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

namespace {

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

SharedMesh uploadGeometry(const Geometry& g) {
    SharedMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    mesh.positionBuffer = arrayBuffer(g.positions, 0, 3);
    mesh.normalBuffer = arrayBuffer(g.normals, 1, 3);
    // A model without texture coordinates samples (0, 0): the attribute stays off with its default.
    if (!g.texCoords.empty()) mesh.texCoordBuffer = arrayBuffer(g.texCoords, 2, 2);
    if (!g.colors.empty()) mesh.colorBuffer = arrayBuffer(g.colors, 3, 3);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mesh;
}

void deleteMesh(const SharedMesh& m) {
    const GLuint buffers[] = {m.positionBuffer, m.colorBuffer, m.normalBuffer, m.texCoordBuffer, m.indexBuffer};
    glDeleteBuffers(5, buffers);
    glDeleteVertexArrays(1, &m.vertexArray);
}

// Arrays already deleted by releaseSharedVertexArrays: objects still holding them must not delete them again.
std::set<unsigned int> releasedArrays;

bool isShared(unsigned int vertexArray) {
    return releasedArrays.count(vertexArray) > 0 ||
           std::any_of(sharedVertexArrays.begin(), sharedVertexArrays.end(),
                       [vertexArray](const auto& entry) { return entry.second.vertexArray == vertexArray; });
}

}  // namespace

SceneObject::SceneObject(Geometry& geometry, const glm::mat4& model, std::shared_ptr<Material> mat,
                         ObjectKind k)
    : indexCount(static_cast<std::int32_t>(geometry.indices.size())),
      material(std::move(mat)),
      modelMatrix(model),
      kind(k) {
    if (geometry.radius == 0.0f) geometry.computeBounds();
    worldCenter = glm::vec3(modelMatrix * glm::vec4(geometry.center, 1.0f));
    boundingRadius = geometry.radius * largestAxisScale(modelMatrix);

    auto found = sharedVertexArrays.find(&geometry);
    if (found == sharedVertexArrays.end()) {
        const SharedMesh mesh = uploadGeometry(geometry);
        found = sharedVertexArrays.emplace(&geometry, mesh).first;
        positionBuffer = mesh.positionBuffer;
        colorBuffer = mesh.colorBuffer;
        normalBuffer = mesh.normalBuffer;
        texCoordBuffer = mesh.texCoordBuffer;
        indexBuffer = mesh.indexBuffer;
    }
    vertexArray = found->second.vertexArray;
}

SceneObject::SceneObject(const glm::vec3& localCenter, float localRadius, const glm::mat4& model, ObjectKind k)
    : modelMatrix(model), kind(k) {
    worldCenter = glm::vec3(modelMatrix * glm::vec4(localCenter, 1.0f));
    boundingRadius = localRadius * largestAxisScale(modelMatrix);
}

SceneObject::~SceneObject() {
    // Objects without GPU data, and every object of a shared geometry, leave GL alone.
    if (vertexArray == 0 || isShared(vertexArray)) return;
    deleteMesh({vertexArray, positionBuffer, colorBuffer, normalBuffer, texCoordBuffer, indexBuffer});
}

void SceneObject::draw() const {
    if (!visible || !material || !material->shader || vertexArray == 0) return;
    Shader& shader = *material->shader;
    shader.useProgram();
    const glm::mat4 model = modelMatrix * baseMatrix;
    shader.setMat4("modelMatrix", model);
    shader.setMat3("normalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    material->bind();
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void SceneObject::setBaseMatrix(const glm::mat4& m) { baseMatrix = m; }

void SceneObject::applyTransform(const glm::mat4& t) {
    modelMatrix = t * modelMatrix;
    worldCenter = glm::vec3(t * glm::vec4(worldCenter, 1.0f));
    boundingRadius *= largestAxisScale(t);
}

bool SceneObject::updateVisibility(const Frustum& frustum) {
    visible = frustum.sphereVisible(worldCenter, boundingRadius);
    return visible;
}

bool SceneObject::updateVisibilityInRange(const Frustum& frustum, const glm::vec3& cameraPosition, float fogEnd) {
    const glm::vec3 d = worldCenter - cameraPosition;
    const float limit = fogEnd + 5.0f;
    // Squared distances: the same test as distance <= limit without a square root.
    visible = frustum.sphereVisible(worldCenter, boundingRadius) && limit >= 0.0f &&
              d.x * d.x + d.y * d.y + d.z * d.z <= limit * limit;
    return visible;
}

void releaseSharedVertexArrays() {
    for (const auto& entry : sharedVertexArrays) {
        deleteMesh(entry.second);
        releasedArrays.insert(entry.second.vertexArray);
    }
    sharedVertexArrays.clear();
}
