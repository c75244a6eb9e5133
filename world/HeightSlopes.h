#pragma once
// The heightmap's slopes for the ground's lighting: per texel, the height one texel ahead minus
// the height one texel behind, along x (columns) and along y (rows), wrapping round the edges as
// the heightmap texture does (heights 0..1 as the texture holds them).
//
// Filtered bilinearly, these give exactly the difference of two bilinear height samples one texel
// either side of a point (both are linear in the heights, with the same weights), so the ground
// program reads its normal from one fetch instead of four.
#include <vector>

// Interleaved pairs (x slope, y slope), rows in the pixels' order; empty for an empty map.
std::vector<float> heightSlopes(const unsigned char* pixels, int width, int height);
