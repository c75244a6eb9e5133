/*
 * Works out in whole pixels which part of the window an object's image can touch, and cuts the
 * remainder into rectangles. sphereWindowRect() projects the eight corners of a cube round the
 * sphere and takes their bounds; rectsAround() splits a rectangle round a hole such as that one.
 */
#include "effects/OutlineRegion.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

std::optional<PixelRect> sphereWindowRect(const glm::mat4& viewProjection, const glm::vec3& center, float radius,
                                          int windowWidth, int windowHeight, int marginPixels) {
    // The image of the cube round the sphere holds the sphere's; with every corner in front of
    // the camera the whole cube is, and its image is bounded by its corners' images.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks one axis's sign: corner 5 (binary 101) is +x, -y, +z.
        const glm::vec3 offset((corner & 1) ? radius : -radius, (corner & 2) ? radius : -radius,
                               (corner & 4) ? radius : -radius);
        const glm::vec4 clip = viewProjection * glm::vec4(center + offset, 1.0f);
        // Dividing by a w of zero or less would give a meaningless position; written negated, the
        // test stops NaN too.
        if (!(clip.w > 1e-6f)) return std::nullopt;
        // Maps -1..1 to pixels: 0.5 in an 800-pixel window gives 0.75 * 800 = 600.
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(windowWidth);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(windowHeight);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Widened and clamped in floating point: a corner just in front of the camera lands far off-screen.
    const float margin = static_cast<float>(marginPixels);
    const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    // Low edges round down and high edges round up, so partly covered pixels stay inside.
    const int x0 = static_cast<int>(std::clamp(std::floor(minX) - margin, 0.0f, w));
    const int y0 = static_cast<int>(std::clamp(std::floor(minY) - margin, 0.0f, h));
    const int x1 = static_cast<int>(std::clamp(std::ceil(maxX) + margin, 0.0f, w));
    const int y1 = static_cast<int>(std::clamp(std::ceil(maxY) + margin, 0.0f, h));
    PixelRect rect;
    rect.x = x0;
    rect.y = y0;
    // An image wholly left of the window has both edges clamped to 0, which gives width 0 and an
    // empty rectangle.
    rect.width = std::max(0, x1 - x0);
    rect.height = std::max(0, y1 - y0);
    return rect;
}

std::vector<PixelRect> rectsAround(const PixelRect& outer, const PixelRect& hole) {
    const int right = outer.x + outer.width, top = outer.y + outer.height;
    const int x0 = std::clamp(hole.x, outer.x, right), x1 = std::clamp(hole.x + hole.width, x0, right);
    const int y0 = std::clamp(hole.y, outer.y, top), y1 = std::clamp(hole.y + hole.height, y0, top);
    if (hole.empty() || x0 == x1 || y0 == y1) return {outer};
    // Below and above take the full width, left and right only the hole's height, so none overlap.
    // In a 100 x 100 outer at (0, 0), a 40 x 50 hole at (20, 30) leaves 100 x 30 below, 100 x 20
    // above, 20 x 50 left and 40 x 50 right.
    const PixelRect below{outer.x, outer.y, outer.width, y0 - outer.y};
    const PixelRect above{outer.x, y1, outer.width, top - y1};
    const PixelRect left{outer.x, y0, x0 - outer.x, y1 - y0};
    const PixelRect rightOf{x1, y0, right - x1, y1 - y0};
    std::vector<PixelRect> parts;
    // A hole touching an edge has no part on that side; one covering all of outer leaves an empty
    // list.
    for (const PixelRect& part : {below, above, left, rightOf})
        if (!part.empty()) parts.push_back(part);
    return parts;
}
