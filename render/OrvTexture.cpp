/*
 * Turns a PNG file, or pixels already decoded, into a mipmapped, repeating GL texture. The file
 * constructor checks extension, header and size in that order, and each failure logs a line and
 * returns with loaded still false. Both constructors end in upload(), which sets loaded last;
 * bind() and the destructor rely on that flag.
 */
#include "render/OrvTexture.h"

#include "core/Console.h"
#include "render/ImageHeader.h"
#include "render/TextureFormat.h"
#include "render/gl.h"

#include <stb/stb_image.h>

OrvTexture::OrvTexture(const std::string& path) {
    // The comparison is case-sensitive, so "wall.PNG" is refused; a path without a dot gives an
    // empty extension and is refused too.
    const size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (extension != "png") {
        logErr("Unsupported texture format: " + extension);
        return;
    }
    const std::optional<ImageHeader> header = readImageHeader(path);
    if (!header) {
        logErr("Failed to load PNG texture: " + path);
        return;
    }
    if (const std::string problem = imageSizeProblem(path, *header, kMaxTextureSide, "a texture"); !problem.empty()) {
        logErr(problem);
        return;
    }
    // Image files start at the top row, while GL takes the first row as the bottom one.
    stbi_set_flip_vertically_on_load(1);
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (!data) {
        logErr("Failed to load PNG texture: " + path);
        return;
    }
    upload(data, width, height, channels);
    stbi_image_free(data);
}

OrvTexture::OrvTexture(const unsigned char* pixels, int width, int height, int channels) {
    upload(pixels, width, height, channels);
}

void OrvTexture::upload(const unsigned char* data, int width, int height, int channels) {
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Alpha is the last channel of a pixel: with 4 channels, pixel 2 has it at byte 2 * 4 + 3 =
    // 11. One value below 255 settles the answer, so the scan stops there.
    if (channels == 2 || channels == 4) {
        const long pixels = static_cast<long>(width) * height;
        for (long i = 0; i < pixels; ++i) {
            if (data[i * channels + channels - 1] != 255) {
                translucent = true;
                break;
            }
        }
    }
    if (channels == 4) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    uploadImage(GL_TEXTURE_2D, GL_TEXTURE_2D, data, width, height, channels);
    // The minifying filter reads mipmaps; without them the texture would be incomplete and not
    // sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    channels_ = channels;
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
