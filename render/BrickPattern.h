#pragma once
// The brick-wall pattern of the procedural texture, computed on the CPU.
#include <cstdint>
#include <vector>

// Value noise on integers, in [-1, 1).
float latticeNoise(std::int32_t n);

// RGB bytes, row 0 first, width * height * 3 of them.
std::vector<std::uint8_t> brickPixels(int width, int height);
