/*
 * Keeps two triangles spanning -1 to +1, with texture coordinates 0 to 1, in one static array.
 */
#include "effects/ScreenQuad.h"

const std::array<float, 30>& screenQuadVertices() {
    static const std::array<float, 30> vertices = {
        -1, 1,  0, 0, 1,  //
        -1, -1, 0, 0, 0,  //
        1,  -1, 0, 1, 0,  //
        -1, 1,  0, 0, 1,  //
        1,  -1, 0, 1, 0,  //
        1,  1,  0, 1, 1,  //
    };
    return vertices;
}
