/*
 * Derives the outline's width from the target's smaller side, then the whole-pixel search distance
 * from that width.
 */
#include "effects/OutlineWidth.h"

#include <algorithm>
#include <cmath>

float outlineWidthPixels(int targetWidth, int targetHeight) {
    const float smaller = static_cast<float>(std::min(targetWidth, targetHeight));
    return std::clamp(2.0f * smaller / 800.0f, 1.5f, 5.0f);
}

// The limit itself is out of reach: width 1.5 gives ceil(2.0) - 1 = 1, width 2 gives ceil(2.5) - 1
// = 2.
int outlineSearchReach(float width) { return static_cast<int>(std::ceil(width + 0.5f)) - 1; }
