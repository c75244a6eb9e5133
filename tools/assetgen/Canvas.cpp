/*
 * Keeps a picture as unclamped float RGBA, row by row, and narrows it to bytes only when the PNG
 * is written.
 */
#include "Canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), data_(static_cast<std::size_t>(width) * height, glm::vec4(0.0f)) {}

void Canvas::blend(int x, int y, const glm::vec3& color, float opacity) {
    // Pixels off the canvas are skipped, so a shape may overlap the border; get and set make no
    // such check.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    glm::vec4& p = data_[index(x, y)];
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    // Moves each channel part of the way: 0.2 towards 1.0 at opacity 0.5 gives 0.6. Alpha stays as
    // it was.
    p.r += (color.r - p.r) * o;
    p.g += (color.g - p.g) * o;
    p.b += (color.b - p.b) * o;
}

void Canvas::add(int x, int y, const glm::vec3& color, float amount) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    glm::vec4& p = data_[index(x, y)];
    // Sums may pass 1 here; writePng clamps them.
    p.r += color.r * amount;
    p.g += color.g * amount;
    p.b += color.b * amount;
}

bool Canvas::writePng(const std::filesystem::path& path, int channels) const {
    std::vector<std::uint8_t> bytes(data_.size() * static_cast<std::size_t>(channels));
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    for (std::size_t i = 0; i < data_.size(); ++i)
        for (int c = 0; c < channels; ++c)
            bytes[i * channels + c] = static_cast<std::uint8_t>(std::clamp(data_[i][c], 0.0f, 1.0f) * 255.0f + 0.5f);
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), width_, height_, channels, bytes.data(), width_ * channels) != 0;
}
