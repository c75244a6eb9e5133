#pragma once
// The Gloamer: an emaciated figure about 2.8 units tall facing +z. Hunched, with a ridge of
// vertebrae and shoulder blades jutting from its back, legs that bend backwards like a beast's,
// arms that hang to its shins ending in hooked claws (one already reaching out), and a long neck
// thrusting a cocked skull forward: deep sockets with pinpoint eyes and a jaw hanging open on a
// wide gash of needle teeth.
#include "Image.h"
#include "Mesh.h"

Mesh makeGloamerMesh();
// The same figure from about a third of the triangles, its eyes and sockets unchanged: drawn deep in
// the fog.
Mesh makeGloamerFarMesh();
Image makeGloamerTexture();
