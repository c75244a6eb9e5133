// The OBJ subset parser over any bytes: it must fail with a message or give a consistent mesh.
#include "render/Geometry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Geometry mesh;
    std::string error;
    const bool ok = parseObj(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.obj", mesh, error);
    if (!ok) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Every index names a vertex, and the attribute arrays stay one entry per vertex.
    for (std::uint32_t index : mesh.indices)
        if (index >= mesh.positions.size()) std::abort();
    if (!mesh.normals.empty() && mesh.normals.size() != mesh.positions.size()) std::abort();
    if (!mesh.texCoords.empty() && mesh.texCoords.size() != mesh.positions.size()) std::abort();
    // Coordinates stay finite and within the loader's limit, and so do the bounds made from them.
    for (const glm::vec3& p : mesh.positions)
        if (!(std::fabs(p.x) <= 1.0e6f && std::fabs(p.y) <= 1.0e6f && std::fabs(p.z) <= 1.0e6f)) std::abort();
    if (!std::isfinite(mesh.radius) || !std::isfinite(mesh.center.x + mesh.center.y + mesh.center.z)) std::abort();
    return 0;
}
