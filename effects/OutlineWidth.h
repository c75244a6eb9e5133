#pragma once
// How wide the outline is drawn, and so how far round a pixel the composite has to look for a
// marked pixel. Plain maths shared by the composite and its coarse map.

// The outline's width in target pixels: two at 800 x 800, in proportion to the smaller side on
// other targets, never under 1.5 nor over 5.
float outlineWidthPixels(int targetWidth, int targetHeight);

// A pixel is tinted by marks closer than width + 0.5 pixels; the farthest such offset along
// either axis is this many pixels.
int outlineSearchReach(float width);
