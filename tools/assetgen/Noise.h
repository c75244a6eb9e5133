#pragma once
// Gradient noise for textures and shapes, built on stb_perlin. The "tile" variants wrap with a
// period of `period` lattice cells (a power of two up to 256), so textures repeat without seams.

// Plain 3-D noise in about [-1, 1].
float noise3(float x, float y, float z, int seed = 0);
// Fractal sum of `octaves` layers, each twice the frequency and `gain` times the amplitude; about [-1, 1].
float fbm3(float x, float y, float z, int octaves, float gain = 0.5f, int seed = 0);
// Tileable fractal noise over the unit square: u, v in [0, 1), base frequency `period` cells.
float tileFbm(float u, float v, int period, int octaves, float gain = 0.5f, int seed = 0);
// Tileable ridged noise (sharp creases), in about [0, 1].
float tileRidge(float u, float v, int period, int octaves, int seed = 0);
// Tileable cellular noise: distance to the nearest of a jittered grid of points (cells per side = period),
// in about [0, 1]; `second` gets the distance to the second nearest.
float tileCells(float u, float v, int period, unsigned seed, float* second = nullptr, int* cellId = nullptr);
