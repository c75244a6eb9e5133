#pragma once
// Stone: an upright boulder, a long low rock and a scatter of pebbles.
#include "Image.h"
#include "Mesh.h"

// About 3 × 5 × 3, standing on its origin.
Mesh makeRock1Mesh();
Image makeRock1Texture();
// About 8 × 4 × 4, long along x.
Mesh makeRock2Mesh();
Image makeRock2Texture();
// Six small stones within about 0.8 × 0.8.
Mesh makePebblesMesh();
Image makePebblesTexture();
