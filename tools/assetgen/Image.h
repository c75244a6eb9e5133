#pragma once
// A float RGB or grey image that the texture makers paint into and that is written as an 8-bit PNG.
#include <filesystem>
#include <vector>

#include <glm/vec3.hpp>

class Image {
public:
    Image(int width, int height, int channels = 3);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }

    // Row 0 is the top row of the written file.
    glm::vec3 get(int x, int y) const;
    void set(int x, int y, glm::vec3 c);
    float grey(int x, int y) const { return data_[index(x, y)]; }
    void setGrey(int x, int y, float g) { data_[index(x, y)] = g; }

    // Writes an 8-bit PNG (values clamped to [0, 1]), creating folders; false on failure.
    bool writePng(const std::filesystem::path& path) const;

private:
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * width_ + x) * static_cast<std::size_t>(channels_);
    }

    int width_;
    int height_;
    int channels_;
    std::vector<float> data_;
};

// Fills every pixel with f(u, v), u and v in [0, 1) at pixel centres, v = 0 at the top row.
template <typename F>
void paintImage(Image& img, F f) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.set(x, y, f((x + 0.5f) / img.width(), (y + 0.5f) / img.height()));
}
