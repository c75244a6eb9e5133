#pragma once
// The Gloamer: a gaunt figure about 2.8 units tall facing +z — stooped, long-armed, with spindly legs,
// a narrow elongated head pushed forward and two pale eyes that catch any light.
#include "Image.h"
#include "Mesh.h"

Mesh makeGloamerMesh();
Image makeGloamerTexture();
