#pragma once
// The sky's cube and view matrix, computed without GL.
#include <glm/mat4x4.hpp>

#include <array>

// 36 positions (108 floats) of the cube from -1 to +1: faces z = -1, x = -1, x = +1, z = +1,
// y = +1, y = -1, two triangles each, counter-clockwise seen from inside.
const std::array<float, 108>& skyCubeVertices();

// True when the fog hides the whole sky: the sky program then writes the fog colour alone, which
// the frame's clear (made with that colour) has already put behind everything.
bool skyIsAllFog(bool fogEnabled, float fogIntensity);

// projection x the view's rotation alone: the sky turns with the camera but never moves with it.
glm::mat4 skyViewProjection(const glm::mat4& projection, const glm::mat4& view);
