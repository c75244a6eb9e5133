#include "ImageCompare.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>

namespace {
struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

Picture load(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    p.pixels.reset(stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3));
    return p;
}
}  // namespace

std::optional<double> meanPixelDifference(const std::filesystem::path& a, const std::filesystem::path& b) {
    const Picture pa = load(a), pb = load(b);
    if (!pa.pixels || !pb.pixels || pa.width != pb.width || pa.height != pb.height) return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(pa.width) * static_cast<std::size_t>(pa.height) * 3u;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += std::abs(int(pa.pixels.get()[i]) - int(pb.pixels.get()[i]));
    return sum / static_cast<double>(n);
}
