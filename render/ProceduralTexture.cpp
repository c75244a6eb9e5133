/*
 * Keeps an RGB brick image in memory along with its GL texture. The constructor just reserves the
 * texture name and zeroed pixels; generate() computes the pattern and uploads it, so it has to run
 * before bind() offers an image to sample.
 */
#include "render/ProceduralTexture.h"

#include "render/BrickPattern.h"
#include "render/gl.h"

ProceduralTexture::ProceduralTexture(int w, int h) : width(w), height(h) {
    // Widening before multiplying keeps large sizes from overflowing int; a 4 x 2 image takes 24
    // bytes.
    if (w > 0 && h > 0) pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
    glGenTextures(1, &textureId);
}

ProceduralTexture::~ProceduralTexture() {
    if (textureId != 0) glDeleteTextures(1, &textureId);
}

void ProceduralTexture::generate() {
    pixels = brickPixels(width, height);
    glBindTexture(GL_TEXTURE_2D, textureId);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // RGB rows of an odd width are not a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.empty() ? nullptr : pixels.data());
    // Unpack alignment belongs to the whole context, so later uploads get back the value they had.
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ProceduralTexture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, textureId);
}
