#pragma once
// The forest's spruce: a tapering trunk with root flares under seven drooping, ragged tiers of needles.
#include "Image.h"
#include "Mesh.h"

Mesh makeTreeMesh();
// Left half bark, right half needles.
Image makeTreeTexture();
