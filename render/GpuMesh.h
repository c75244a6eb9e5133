#pragma once
// The GL objects of one uploaded geometry (attributes 0 position, 1 normal, 2 texcoord, 3 colour),
// shared by every object drawn from it and deleted with the last of them.
#include <cstdint>
#include <memory>

struct Geometry;

class GpuMesh {
public:
    // Uploads the geometry; needs a current GL context.
    static std::shared_ptr<const GpuMesh> upload(const Geometry& geometry);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the vertex array and draws every triangle.
    void draw() const;

    unsigned int vertexArray() const { return vertexArray_; }
    std::int32_t indexCount() const { return indexCount_; }

private:
    GpuMesh() = default;

    unsigned int vertexArray_ = 0;
    unsigned int positionBuffer_ = 0;
    unsigned int normalBuffer_ = 0;
    unsigned int texCoordBuffer_ = 0;
    unsigned int colorBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    std::int32_t indexCount_ = 0;
};
