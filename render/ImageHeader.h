#pragma once
// What a picture file's header says, read before anything is decoded, and the sizes the game's
// pictures may have.
#include <optional>
#include <string>

struct ImageHeader {
    int width = 0;
    int height = 0;
    // As stored in the file: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA.
    int channels = 0;
};

// Largest side, in pixels, of each kind of picture. A picture beyond it is refused on its header,
// so a small file that claims an enormous picture costs neither time nor memory.
// Model, ground and HUD textures: GL 4.1 guarantees 16384; 8192 x 8192 RGBA is 256 MiB decoded.
constexpr int kMaxTextureSide = 8192;
// The heightmap: 20 pixels a metre over the 200 m square, far finer than the ground is drawn.
constexpr int kMaxHeightmapSide = 4096;
// Each sky face: six of them fill the GPU, and a face covers at most the screen.
constexpr int kMaxSkyFaceSide = 4096;

// The header of the image at `path`; nothing when the file cannot be read or is no image the
// decoder knows.
std::optional<ImageHeader> readImageHeader(const std::string& path);

// Empty when a picture of `header`'s size fits `maxSide`; else the line that refuses it, naming
// the use ("a heightmap"): "Image too large for a heightmap: PATH is 30000 x 30000 pixels (at most
// 4096 a side)".
std::string imageSizeProblem(const std::string& path, const ImageHeader& header, int maxSide, const char* use);
