#pragma once
// The forest's spruce: a tapering trunk with root flares under eight drooping, ragged tiers of needles held
// above head height, with the stubs of dead branches on the bare trunk below.
#include "Image.h"
#include "Mesh.h"

Mesh makeTreeMesh();
// The same spruce part way into the fog: every tier as it is, without the small parts of the trunk.
Mesh makeTreeMidMesh();
// The same spruce seen from afar: its outline and colours from a tenth of the triangles.
Mesh makeTreeFarMesh();
// Left half bark, right half needles.
Image makeTreeTexture();
