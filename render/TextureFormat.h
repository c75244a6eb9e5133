#pragma once
// Uploading decoded 8-bit pictures of 1 to 4 channels, shared by the 2D and cube-map textures.
#include "render/gl.h"

// Uploads level 0 of `target` (a 2D target or a cube face) from tightly packed rows, as GL_RED,
// GL_RG, GL_RGB or GL_RGBA by the channel count, and sets the swizzle of `textureTarget` (the
// bound texture) so that grey pictures sample as grey: red repeated into green and blue, the
// second channel (if any) as alpha. The unpack alignment is restored afterwards.
void uploadImage(GLenum textureTarget, GLenum target, const unsigned char* pixels, int width, int height,
                 int channels);
