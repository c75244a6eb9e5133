#pragma once
// Where on the window the outline composite has work: round the outlined object's image, widened
// by the outline's reach. Everywhere else it would only copy the scene, which a blit does for a
// fraction of the cost. Plain maths, no GL.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

// A window rectangle in pixels, x and y from the bottom-left corner as glScissor takes them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The rectangle holding the image of the sphere (centre, radius) under viewProjection, plus
// marginPixels all round, clamped to the window: empty when all that lies outside the window,
// nothing when part of the sphere is at or behind the camera's plane (its image is then unbounded).
std::optional<PixelRect> sphereWindowRect(const glm::mat4& viewProjection, const glm::vec3& center, float radius,
                                          int windowWidth, int windowHeight, int marginPixels);

// The parts of `outer` that `hole` leaves uncovered, as at most four rectangles (below, above, left,
// right of the hole) that do not overlap: what the composite's copy still has to fill.
std::vector<PixelRect> rectsAround(const PixelRect& outer, const PixelRect& hole);
