#pragma once
// The terrain's two images: the heightmap (rolling hills, flattened round the landmarks) and the
// tileable night ground of grass and earth.
#include <filesystem>

#include "Image.h"

// How the game reads the heightmap: a 200 × 200 square centred on the origin, grey 0 → height -1,
// grey 1 → height 9; the bottom row of the image is world z = -100, the left column x = -100.
struct HeightmapLayout {
    static constexpr float kTerrainSize = 200.0f;
    static constexpr float kMaxHeight = 10.0f;
    static constexpr float kBaseHeight = -1.0f;
    static constexpr int kSize = 512;
};

// A level spot the hills are eased down to, with the full-flat and blend-out radii.
struct FlatSpot {
    float x, z, flatRadius, blendRadius;
};

// House (10, -10) with the player's start (23, -10) and the first lamp, the power plant (-40, 60) with
// the second lamp, the key's ring of rocks (-40, -60) and the Gloamer's start (30, 30).
const FlatSpot* flatSpots(int& count);

Image makeHeightmap();
Image makeGroundTexture();

void generateTerrain(const std::filesystem::path& resourcesRoot);
