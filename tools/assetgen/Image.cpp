/*
 * Stores pixels as interleaved floats, row by row, and leaves values outside [0, 1] untouched
 * until writePng clamps them.
 */
#include "Image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>

Image::Image(int width, int height, int channels)
    : width_(width), height_(height), channels_(channels),
      data_(static_cast<std::size_t>(width) * height * channels, 0.0f) {}

// A grey image repeats its one value in all three components. Coordinates are not checked.
glm::vec3 Image::get(int x, int y) const {
    std::size_t i = index(x, y);
    if (channels_ == 1) return glm::vec3(data_[i]);
    return {data_[i], data_[i + 1], data_[i + 2]};
}

// Grey images keep the plain mean: (0.9, 0.6, 0) is stored as 0.5.
void Image::set(int x, int y, glm::vec3 c) {
    std::size_t i = index(x, y);
    if (channels_ == 1) {
        data_[i] = (c.r + c.g + c.b) / 3.0f;
        return;
    }
    data_[i] = c.r;
    data_[i + 1] = c.g;
    data_[i + 2] = c.b;
}

bool Image::writePng(const std::filesystem::path& path) const {
    std::vector<std::uint8_t> bytes(data_.size());
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    for (std::size_t i = 0; i < data_.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(std::clamp(data_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    // A folder that cannot be made fails this write (the caller reports it), not the whole run.
    std::error_code folderError;
    std::filesystem::create_directories(path.parent_path(), folderError);
    return stbi_write_png(path.string().c_str(), width_, height_, channels_, bytes.data(), width_ * channels_) != 0;
}
