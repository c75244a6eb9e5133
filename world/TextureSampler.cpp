#include "world/TextureSampler.h"

#include <algorithm>
#include <cmath>
#include <stb/stb_image.h>

#include "core/Console.h"
#include "render/ImageHeader.h"
#include "render/OrvTexture.h"

TextureSampler::TextureSampler(const std::string& path, bool withTexture) {
    // The size is checked on the header: a small file may claim a picture of gigabytes.
    const std::optional<ImageHeader> header = readImageHeader(path);
    if (header) {
        if (const std::string problem = imageSizeProblem(path, *header, kMaxHeightmapSide, "a heightmap");
            !problem.empty()) {
            logErr(problem);
            return;
        }
        // Row 0 must be the bottom of the picture, as in the GL texture.
        stbi_set_flip_vertically_on_load(1);
        pixels_ = stbi_load(path.c_str(), &width_, &height_, &channels_, 1);
    }
    loaded_ = pixels_ != nullptr;
    if (!loaded_) {
        width_ = height_ = channels_ = 0;
        logOut("Failed to load heightmap texture: " + path);
        return;
    }
    // The GPU gets these very bytes: a colour map is reduced to grey once, so the drawn ground
    // and the height queries read the same value.
    if (withTexture) texture_ = std::make_shared<OrvTexture>(pixels_, width_, height_, 1);
}

TextureSampler::~TextureSampler() {
    if (pixels_) stbi_image_free(pixels_);
}

float TextureSampler::sample(float u, float v) const {
    if (!loaded_ || !pixels_) return 0.0f;
    // A NaN position would turn into an arbitrary index; read the first pixel instead.
    if (std::isnan(u)) u = 0.0f;
    if (std::isnan(v)) v = 0.0f;
    u = std::clamp(u, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const int column = static_cast<int>(u * static_cast<float>(width_ - 1));
    const int row = static_cast<int>(v * static_cast<float>(height_ - 1));
    return static_cast<float>(pixels_[static_cast<std::size_t>(row) * width_ + column]) / 255.0f;
}
