#pragma once
// Tileable material patterns (bark, leaves, stone, brick, planks, metal...) as colour functions of
// (u, v) in [0, 1), and the atlas painter that lays them into rectangles of a texture.
#include <functional>

#include <glm/vec3.hpp>

#include "Image.h"
#include "Mesh.h"

using Surface = std::function<glm::vec3(float u, float v)>;

glm::vec3 barkSurface(float u, float v);
glm::vec3 needleSurface(float u, float v);
glm::vec3 leafSurface(float u, float v, glm::vec3 tint);
glm::vec3 stoneSurface(float u, float v, glm::vec3 tint, int seed);
glm::vec3 brickSurface(float u, float v);
glm::vec3 plankSurface(float u, float v, glm::vec3 tint, int boards);
glm::vec3 shingleSurface(float u, float v);
glm::vec3 paintedMetalSurface(float u, float v, glm::vec3 paint, float rust);
glm::vec3 concreteSurface(float u, float v);
glm::vec3 grassSurface(float u, float v, glm::vec3 tint);
glm::vec3 skinSurface(float u, float v);

// Paints `surface` into the texture rectangle `rect` (v = 0 at the bottom row of the image).
// The pattern repeats `repeatU` × `repeatV` times inside the rectangle.
void paintRegion(Image& img, UvRect rect, const Surface& surface, int repeatU = 1, int repeatV = 1);

glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t);
float smoothstep01(float e0, float e1, float x);
