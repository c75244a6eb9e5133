#pragma once
// The power plant: a diesel generator set about 6 × 3 × 2.4 on a concrete plinth — a ribbed green
// generator drum, an engine block with an exhaust stack, and a control cabinet with gauges and a lever.
#include "Image.h"
#include "Mesh.h"

Mesh makePowerPlantMesh();
Image makePowerPlantTexture();

// Where the game's collider (centred on the vertex average, offset (1, 1.5, 0), half extents
// (3, 1.5, 1.2)) wants the vertex average relative to the centre of the plant's bounds.
glm::vec3 powerPlantVertexAverageTarget();
