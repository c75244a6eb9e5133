#pragma once
// Small fixtures for the world tests: grey heightmaps and flat-colour PNGs written on the fly.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <stb/stb_image_write.h>

// Writes a one-channel PNG; rows are given top row first, as in the file.
inline std::string writeGreyPng(const std::filesystem::path& path, int width, int height,
                                const std::vector<std::uint8_t>& topRowFirst) {
    std::filesystem::create_directories(path.parent_path());
    stbi_write_png(path.string().c_str(), width, height, 1, topRowFirst.data(), width);
    return path.string();
}

inline std::string writeFlatPng(const std::filesystem::path& path, int width, int height, int channels,
                                std::uint8_t value) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels, value);
    std::filesystem::create_directories(path.parent_path());
    stbi_write_png(path.string().c_str(), width, height, channels, pixels.data(), width * channels);
    return path.string();
}

// An RGB PNG of one colour.
inline std::string writeColourPng(const std::filesystem::path& path, int width, int height, std::uint8_t r,
                                  std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b});
    std::filesystem::create_directories(path.parent_path());
    stbi_write_png(path.string().c_str(), width, height, 3, pixels.data(), width * 3);
    return path.string();
}

// A smooth 64 x 64 hill-and-valley heightmap, so placements see varied ground heights.
inline std::string writeRollingHeightmap(const std::filesystem::path& path) {
    const int n = 64;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) pixels.push_back(static_cast<std::uint8_t>((x * 3 + y * 2) % 256));
    }
    return writeGreyPng(path, n, n, pixels);
}
