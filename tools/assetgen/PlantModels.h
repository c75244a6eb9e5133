#pragma once
// The undergrowth: two bushes, a flower and two grass tufts, each small and low in triangles.
#include "Image.h"
#include "Mesh.h"

// A round leafy bush of three lumps.
Mesh makeBush1Mesh();
// The same bush from afar: each lump from fewer rings and segments.
Mesh makeBush1FarMesh();
Image makeBush1Texture();
// A low clump of broad, drooping leaves.
Mesh makeBush2Mesh();
Mesh makeBush2FarMesh();
Image makeBush2Texture();
// A pale night flower on a stem with two leaves.
Mesh makeFlowerMesh();
// The same flower from afar: the stem a side fewer and the heart from fewer rings.
Mesh makeFlowerFarMesh();
Image makeFlowerTexture();
// Short green grass.
Mesh makeGrass1Mesh();
// The same tuft from afar: about half the blades, each a little wider, the outermost kept.
Mesh makeGrass1FarMesh();
Image makeGrass1Texture();
// Tall dry grass with seed heads.
Mesh makeGrass2Mesh();
Mesh makeGrass2FarMesh();
Image makeGrass2Texture();
