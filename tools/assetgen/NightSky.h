#pragma once
// The night sky cube: a deep blue-black gradient by elevation, a faint milky band and stars placed as
// directions on the sphere, so every face is painted from the same sky and the edges meet without seams.
#include <filesystem>

#include <glm/vec3.hpp>

#include "Image.h"

// Face order of the game's cube map: right (+x), left (-x), top (+y), bottom (-y), front (+z), back (-z).
extern const char* const kSkyFaceFiles[6];

// The direction seen through pixel (col, row) of a face (row 0 the top of the image), as the
// GL cube-map lookup maps it.
glm::vec3 skyFaceDirection(int face, float col, float row, int size);

Image makeSkyFace(int face, int size);

void generateSky(const std::filesystem::path& resourcesRoot);
