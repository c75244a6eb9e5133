#include "render/OrvTexture.h"

#include "core/Console.h"
#include "render/gl.h"

#include <stb/stb_image.h>

namespace {

GLenum formatForChannels(int channels) {
    switch (channels) {
    case 1: return GL_RED;
    case 2: return GL_RG;
    case 4: return GL_RGBA;
    default: return GL_RGB;
    }
}

}  // namespace

OrvTexture::OrvTexture(const std::string& path) {
    const size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (extension != "png") {
        logErr("Unsupported texture format: " + extension);
        return;
    }
    stbi_set_flip_vertically_on_load(1);
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (!data) {
        logErr("Failed to load PNG texture: " + path);
        return;
    }
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (channels == 4) {
        for (long i = 3; i < static_cast<long>(width) * height * 4; i += 4) {
            if (data[i] != 255) {
                translucent = true;
                break;
            }
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const GLenum format = formatForChannels(channels);
    // stb rows are tightly packed; odd widths of 1- and 3-channel images break the default 4-byte rows.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glGenerateMipmap(GL_TEXTURE_2D);
    stbi_image_free(data);
    loaded = true;
}

OrvTexture::~OrvTexture() {
    if (loaded) glDeleteTextures(1, &textureId);
}

void OrvTexture::bind(int unit) const {
    if (!loaded) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, textureId);
}
