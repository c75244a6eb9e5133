#pragma once
// An RGBA float picture for the HUD art: painted in layers, written as an 8-bit PNG.
#include <filesystem>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Row 0 is the top row of the written file.
    glm::vec4 get(int x, int y) const { return data_[index(x, y)]; }
    void set(int x, int y, const glm::vec4& c) { data_[index(x, y)] = c; }
    // Lays `color` over the pixel with the given opacity (0..1).
    void blend(int x, int y, const glm::vec3& color, float opacity);
    // Adds light: colour times amount.
    void add(int x, int y, const glm::vec3& color, float amount);

    // 3 channels (alpha dropped) or 4; false when the file cannot be written.
    bool writePng(const std::filesystem::path& path, int channels) const;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<glm::vec4> data_;
};
