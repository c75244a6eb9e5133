// The OBJ subset parser over any bytes: it must fail with a message or give a consistent mesh.
#include "render/Geometry.h"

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
    return 0;
}
