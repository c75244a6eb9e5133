/*
 * Uploads 8-bit pixels into the bound texture in the GL format that fits their channel count, and
 * makes grey pictures look grey through a swizzle, so the pixels themselves are never expanded.
 */
#include "render/TextureFormat.h"

namespace {
GLenum formatForChannels(int channels) {
    switch (channels) {
    case 1: return GL_RED;
    case 2: return GL_RG;
    case 4: return GL_RGBA;
    // Three channels land here, and so does any count outside 1 to 4.
    default: return GL_RGB;
    }
}
}  // namespace

void uploadImage(GLenum textureTarget, GLenum target, const unsigned char* pixels, int width, int height,
                 int channels) {
    const GLenum format = formatForChannels(channels);
    // Decoded rows are tightly packed; odd widths of 1- and 3-channel images break the default 4-byte rows.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(target, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    // The swizzle is state of the whole texture, and GL refuses a single cube face as the target
    // here, hence the separate textureTarget.
    if (channels == 1 || channels == 2) {
        const GLint grey[4] = {GL_RED, GL_RED, GL_RED, channels == 2 ? GL_GREEN : GL_ONE};
        glTexParameteriv(textureTarget, GL_TEXTURE_SWIZZLE_RGBA, grey);
    }
}
