#pragma once
// The full-screen quad of the composite: six vertices of position (x, y, z) and texture (u, v).
#include <array>

const std::array<float, 30>& screenQuadVertices();
