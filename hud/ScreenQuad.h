#pragma once
// The full-screen quads of the pictures and of the distortion overlay, as (x, y, u, v) vertices.
#include "hud/TextLayout.h"

// The whole window, the picture upright (the atlas rows are stored bottom-up).
QuadVertices fullScreenQuad();

// The whole window covered by the middle of a picture of the given aspect (width / height), kept in
// its proportions: a window wider than the picture crops its top and bottom, a narrower one its sides.
// Without a usable aspect (0 or less) the picture is stretched over the window as fullScreenQuad does.
QuadVertices coverQuad(float pictureAspect, float windowAspect);

// Sideways jitter of the distortion overlay for a random draw r: ((r mod 200) - 100) / 2000,
// from -0.05 to 0.0495 in steps of 0.0005.
float distortionJitter(int r);

// The whole window showing 90 % of the overlay's width, shifted by the jitter of r.
QuadVertices distortionQuad(int r);
// The same window at a given shift (texture widths, as the jitter's).
QuadVertices shiftedDistortionQuad(float shift);
// The reduced-flashing drift at `seconds`: a sine within the jitter's range (+-0.05) and a period of
// eight seconds, so the overlay sways where it would flicker.
float distortionDrift(float seconds);
