#include "render/CubeMapTexture.h"

#include "core/Console.h"
#include "render/gl.h"

#include <stb/stb_image.h>

CubeMapTexture::CubeMapTexture(const std::array<std::string, 6>& paths) {
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // Decoded rows are tightly packed whatever their width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 6; ++i) {
        stbi_set_flip_vertically_on_load(0);
        int width = 0, height = 0, channels = 0;
        unsigned char* data = stbi_load(paths[i].c_str(), &width, &height, &channels, 0);
        if (!data) {
            logErr("Failed to load cubemap texture: " + paths[i]);
            continue;
        }
        const GLenum format = channels == 1 ? GL_RED : channels == 2 ? GL_RG : channels == 4 ? GL_RGBA : GL_RGB;
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, static_cast<GLint>(format), width,
                     height, 0, format, GL_UNSIGNED_BYTE, data);
        stbi_image_free(data);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    loaded = true;
}

CubeMapTexture::~CubeMapTexture() {
    if (loaded) glDeleteTextures(1, &textureId);
}

void CubeMapTexture::bind(int unit) const {
    if (!loaded) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
}
