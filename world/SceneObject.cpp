/*
 * Keeps an object's world-space bounds in step with its matrices, tests them against the view and
 * draws the object's mesh. The constructors derive the bounds from local ones, and applyTransform
 * moves matrix and bounds together, so writing modelMatrix directly would leave the bounds behind.
 * The visibility updates set the flag that drawMesh checks, so they have to run before the draw.
 */
#include "world/SceneObject.h"

#include "render/Frustum.h"
#include "render/Geometry.h"
#include "render/GpuMesh.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "world/FarModel.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

// The columns are where the unit axes land, so their lengths are the axis scales. Scales of 1, 2
// and 1 give 2, and a radius of 3 becomes 6.
float largestAxisScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

SceneObject::SceneObject(std::shared_ptr<const GpuMesh> m, Geometry& geometry, const glm::mat4& model,
                         std::shared_ptr<Material> mat, ObjectKind k)
    : mesh(std::move(m)), material(std::move(mat)), modelMatrix(model), kind(k) {
    // The bounds are written into the caller's geometry, so later objects built from it find them
    // ready.
    if (geometry.radius == 0.0f) geometry.computeBounds();
    worldCenter = glm::vec3(modelMatrix * glm::vec4(geometry.center, 1.0f));
    boundingRadius = geometry.radius * largestAxisScale(modelMatrix);
    const glm::vec3 half = 0.5f * (geometry.boxMax - geometry.boxMin);
    boxCenter = glm::vec3(modelMatrix * glm::vec4(0.5f * (geometry.boxMin + geometry.boxMax), 1.0f));
    // The diagonal matrix holds the local half-edges as columns, and the product turns and scales
    // each of them. A box from (0, 0, 0) to (2, 4, 2) has half-edges 1, 2 and 1. The 3x3 part
    // leaves out the translation, which belongs to the centre alone.
    boxHalfAxes = glm::mat3(modelMatrix) * glm::mat3(half.x, 0.0f, 0.0f, 0.0f, half.y, 0.0f, 0.0f, 0.0f, half.z);
    hasBox = true;
}

SceneObject::SceneObject(const glm::vec3& localCenter, float localRadius, const glm::mat4& model, ObjectKind k)
    : modelMatrix(model), kind(k) {
    worldCenter = glm::vec3(modelMatrix * glm::vec4(localCenter, 1.0f));
    boundingRadius = localRadius * largestAxisScale(modelMatrix);
}

void SceneObject::draw() const {
    if (mesh) drawMesh(*mesh);
}

void SceneObject::drawSeenFrom(const glm::vec3& cameraPosition, float midDistance, float farDistance) const {
    // The far model is tried first because a centre beyond the far distance normally lies beyond
    // the middle one too. Without fog both distances are infinite, so the near model is drawn.
    if (farMesh && drawsFarModel(cameraPosition, worldCenter, farDistance)) drawMesh(*farMesh);
    else if (midMesh && drawsFarModel(cameraPosition, worldCenter, midDistance)) drawMesh(*midMesh);
    else draw();
}

void SceneObject::drawMesh(const GpuMesh& shown) const {
    if (!visible || !material || !material->shader) return;
    Shader& shader = *material->shader;
    shader.useProgram();
    const glm::mat4 model = modelMatrix * baseMatrix;
    shader.setMat4("modelMatrix", model);
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling. It
    // needs an invertible matrix, so no axis may be scaled to zero.
    shader.setMat3("normalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    material->bind();
    shown.draw();
}

void SceneObject::setBaseMatrix(const glm::mat4& m) {
    baseMatrix = m;
    hasBox = false;
}

void SceneObject::applyTransform(const glm::mat4& t) {
    modelMatrix = t * modelMatrix;
    worldCenter = glm::vec3(t * glm::vec4(worldCenter, 1.0f));
    boundingRadius *= largestAxisScale(t);
    boxCenter = glm::vec3(t * glm::vec4(boxCenter, 1.0f));
    boxHalfAxes = glm::mat3(t) * boxHalfAxes;
}

bool SceneObject::boxInView(const Frustum& frustum) const {
    return !hasBox || frustum.boxVisible(boxCenter, boxHalfAxes);
}

bool SceneObject::updateVisibility(const Frustum& frustum) {
    visible = frustum.sphereVisible(worldCenter, boundingRadius);
    return visible;
}

bool SceneObject::updateVisibilityInRange(const Frustum& frustum, const glm::vec3& cameraPosition, float fogEnd) {
    const glm::vec3 d = worldCenter - cameraPosition;
    // The limit's sign is tested below because squaring would lose it: a fogEnd of -10 gives -5,
    // whose square of 25 would let in objects up to 5 away.
    const float limit = fogEnd + kCullReachBeyondFog;
    // Squared distances: the same test as distance <= limit without a square root.
    visible = frustum.sphereVisible(worldCenter, boundingRadius) && limit >= 0.0f &&
              d.x * d.x + d.y * d.y + d.z * d.z <= limit * limit;
    return visible;
}
