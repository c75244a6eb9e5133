#pragma once
// Stone: an upright boulder, a long low rock and a scatter of pebbles.
#include "Image.h"
#include "Mesh.h"

// About 3 × 5 × 3, standing on its origin.
Mesh makeRock1Mesh();
// The same rock from a quarter of the triangles, for far off in the fog.
Mesh makeRock1FarMesh();
Image makeRock1Texture();
// About 8 × 4 × 4, long along x.
Mesh makeRock2Mesh();
Mesh makeRock2FarMesh();
Image makeRock2Texture();
// Six small stones within about 0.8 × 0.8.
Mesh makePebblesMesh();
Mesh makePebblesFarMesh();
Image makePebblesTexture();
