#pragma once
// A 2D RGB texture whose pixels the game computes (the brick wall).
#include <cstdint>
#include <vector>

class ProceduralTexture {
public:
    // Allocates zeroed pixels and a texture name; nothing is computed or uploaded yet.
    ProceduralTexture(int width, int height);
    ~ProceduralTexture();
    ProceduralTexture(const ProceduralTexture&) = delete;
    ProceduralTexture& operator=(const ProceduralTexture&) = delete;

    // Computes the brick pattern into the pixels and uploads them with mipmaps.
    void generate();
    void bind(int unit) const;

    int width = 0;
    int height = 0;
    unsigned int textureId = 0;
    std::vector<std::uint8_t> pixels;
};
