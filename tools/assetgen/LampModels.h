#pragma once
// The two street lamps, about 8 units tall, sharing one texture: an iron post-top lantern, and a post
// with a crossbar carrying two hanging lanterns.
#include "Image.h"
#include "Mesh.h"

Mesh makeStreetLampMesh();
Mesh makeStreetLamp2Mesh();
Image makeStreetLampTexture();
