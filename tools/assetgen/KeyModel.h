#pragma once
// The key: an old brass key about 0.5 long along x, its bow a ring standing upright, bright and shiny
// so it catches the eye in the ring of rocks.
#include "Image.h"
#include "Mesh.h"

Mesh makeKeyMesh();
Image makeKeyTexture();
