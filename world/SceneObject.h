#pragma once
// One drawable instance of a geometry: material, placement, world bounding sphere and box, visibility, kind.
#include "world/ObjectKind.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

struct Geometry;
class GpuMesh;
class Material;
class Frustum;

// How far past the fog's far edge an object's centre may stand and still be drawn: a large
// object's near side reaches into the fog from there.
inline constexpr float kCullReachBeyondFog = 5.0f;

class SceneObject {
public:
    // Draws `mesh`, uploaded from `geometry` and shared with every object of that geometry.
    // Computes the geometry's bounds if its radius is 0; the object gets the geometry's box as well.
    SceneObject(std::shared_ptr<const GpuMesh> mesh, Geometry& geometry, const glm::mat4& modelMatrix,
                std::shared_ptr<Material> material, ObjectKind kind);
    // An object with a bounding sphere (and no box) but no GPU data (draw does nothing); needs no GL context.
    SceneObject(const glm::vec3& localCenter, float localRadius, const glm::mat4& modelMatrix, ObjectKind kind);

    // Draws when visible; the caller has set the per-frame uniforms.
    void draw() const;
    // As draw, with the far model instead when there is one and the object's centre lies farther
    // than farDistance from the camera.
    void drawSeenFrom(const glm::vec3& cameraPosition, float midDistance, float farDistance) const;
    // Replaces the matrix applied before modelMatrix when drawing; the sphere stays as it is, and the
    // box is dropped (it would not turn with the base matrix), so boxInView holds from then on.
    void setBaseMatrix(const glm::mat4& m);
    // modelMatrix = t * modelMatrix; moves and scales the world bounding sphere and box with it.
    void applyTransform(const glm::mat4& t);
    // visible = the bounding sphere passes the frustum; returns it.
    bool updateVisibility(const Frustum& frustum);
    // As updateVisibility, and the centre is within fogEnd + kCullReachBeyondFog of the camera.
    bool updateVisibilityInRange(const Frustum& frustum, const glm::vec3& cameraPosition, float fogEnd);
    // False when the object has a box and the box lies wholly outside the frustum. Tighter than the
    // sphere for tall or flat models (a tree's sphere reaches metres beyond its crown), so the draw
    // skips such objects even when they count as visible.
    bool boxInView(const Frustum& frustum) const;

    // The GL objects, deleted with the last object (or asset manager) holding them.
    std::shared_ptr<const GpuMesh> mesh;
    // The kind's middle and far models, or null; bounds, colliders and picking are the near model's.
    std::shared_ptr<const GpuMesh> midMesh;
    std::shared_ptr<const GpuMesh> farMesh;
    std::shared_ptr<Material> material;
    glm::mat4 modelMatrix{1.0f};
    glm::mat4 baseMatrix{1.0f};
    glm::vec3 worldCenter{0.0f};
    float boundingRadius = 0.0f;
    // The geometry's box placed by modelMatrix: centre and half-edges (columns); none when hasBox is false.
    glm::vec3 boxCenter{0.0f};
    glm::mat3 boxHalfAxes{0.0f};
    bool hasBox = false;
    bool visible = true;
    ObjectKind kind = ObjectKind::Tree;

private:
    void drawMesh(const GpuMesh& shown) const;
};

// Largest length of the first three columns of m (its largest axis scale).
float largestAxisScale(const glm::mat4& m);
