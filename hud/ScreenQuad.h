#pragma once
// The full-screen quads of the pictures and of the distortion overlay, as (x, y, u, v) vertices.
#include "hud/TextLayout.h"

// The whole window, the picture upright (the atlas rows are stored bottom-up).
QuadVertices fullScreenQuad();

// Sideways jitter of the distortion overlay for a random draw r: ((r mod 200) - 100) / 2000,
// from -0.05 to 0.0495 in steps of 0.0005.
float distortionJitter(int r);

// The whole window showing 90 % of the overlay's width, shifted by the jitter of r.
QuadVertices distortionQuad(int r);
