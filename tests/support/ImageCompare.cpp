/*
 * Decodes both pictures to 8-bit RGB, shrinks the capture to the reference's size by averaging
 * square blocks, and returns the mean absolute channel difference. A failed load or a size that
 * does not fit returns nullopt before a pixel is read.
 */
#include "ImageCompare.h"

#include <stb/stb_image.h>

#include <cmath>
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
    // The final 3 makes stb convert to RGB whatever the file holds, so the loops can step by 3.
    p.pixels.reset(stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3));
    return p;
}
}  // namespace

std::optional<double> meanPixelDifference(const std::filesystem::path& capture, const std::filesystem::path& reference) {
    const Picture pa = load(capture), pb = load(reference);
    if (!pa.pixels || !pb.pixels || pb.width <= 0 || pb.height <= 0) return std::nullopt;
    if (pa.width % pb.width != 0 || pa.height % pb.height != 0) return std::nullopt;
    const int fx = pa.width / pb.width, fy = pa.height / pb.height;
    if (fx != fy) return std::nullopt;
    const unsigned char* a = pa.pixels.get();
    const unsigned char* b = pb.pixels.get();
    double sum = 0.0;
    for (int y = 0; y < pb.height; ++y)
        for (int x = 0; x < pb.width; ++x)
            for (int c = 0; c < 3; ++c) {
                // At fx = fy = 2, reference pixel (1, 0) averages capture columns 2 and 3 of rows
                // 0 and 1.
                int block = 0;
                for (int dy = 0; dy < fy; ++dy)
                    for (int dx = 0; dx < fx; ++dx)
                        block += a[((static_cast<std::size_t>(y) * fy + dy) * pa.width + x * fx + dx) * 3 + c];
                const double mean = static_cast<double>(block) / (fx * fy);
                sum += std::abs(mean - b[(static_cast<std::size_t>(y) * pb.width + x) * 3 + c]);
            }
    return sum / (static_cast<double>(pb.width) * pb.height * 3.0);
}
