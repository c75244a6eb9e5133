#pragma once
// The heightmap's CPU copy: one 8-bit grey value per pixel, bottom row of the image first,
// so that height queries read exactly what the terrain program samples on the GPU.
#include <memory>
#include <string>

class OrvTexture;

class TextureSampler {
public:
    // Decodes the file forced to one channel (colour maps become their luminance), unless its
    // header shows it larger than kMaxHeightmapSide a side. With withTexture the same grey
    // pixels also become the GL texture (needs a current context); the game always wants it,
    // tests may not.
    explicit TextureSampler(const std::string& path, bool withTexture = true);
    ~TextureSampler();
    TextureSampler(const TextureSampler&) = delete;
    TextureSampler& operator=(const TextureSampler&) = delete;

    bool loaded() const { return loaded_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Channel count stored in the file; the pixels always hold one.
    int channels() const { return channels_; }
    const unsigned char* pixels() const { return pixels_; }
    const std::shared_ptr<OrvTexture>& texture() const { return texture_; }

    // Nearest-lower pixel at (u, v), each clamped to [0, 1], as 0..1; 0 when nothing loaded.
    float sample(float u, float v) const;

private:
    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
    unsigned char* pixels_ = nullptr;
    bool loaded_ = false;
    std::shared_ptr<OrvTexture> texture_;
};
