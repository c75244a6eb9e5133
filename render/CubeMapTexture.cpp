#include "render/CubeMapTexture.h"

#include "core/Console.h"
#include "render/TextureFormat.h"
#include "render/gl.h"

#include <stb/stb_image.h>

#include <vector>

namespace {
std::string sizeText(const ImageHeader& h) {
    return std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels";
}
}  // namespace

std::string cubeFaceProblem(const std::array<std::string, 6>& paths,
                            const std::array<std::optional<ImageHeader>, 6>& headers) {
    int first = -1;
    for (int i = 0; i < 6; ++i) {
        if (!headers[i]) continue;
        const ImageHeader& h = *headers[i];
        if (std::string problem = imageSizeProblem(paths[i], h, kMaxSkyFaceSide, "a sky face"); !problem.empty())
            return problem;
        if (h.width != h.height) return "Cubemap face " + paths[i] + " is " + sizeText(h) + ": sky faces must be square";
        if (first < 0) {
            first = i;
        } else if (h.width != headers[first]->width) {
            return "Cubemap face " + paths[i] + " is " + sizeText(h) + ", unlike " + paths[first] + " (" +
                   sizeText(*headers[first]) + "): sky faces must be one size";
        }
    }
    return "";
}

CubeMapTexture::CubeMapTexture(const std::array<std::string, 6>& paths) {
    std::array<std::optional<ImageHeader>, 6> headers;
    int side = 0;
    for (int i = 0; i < 6; ++i) {
        headers[i] = readImageHeader(paths[i]);
        if (headers[i]) side = headers[i]->width;
    }
    // A cube map with faces of different sizes is incomplete and samples as black everywhere.
    if (const std::string problem = cubeFaceProblem(paths, headers); !problem.empty()) {
        logErr(problem);
        return;
    }
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // A face that cannot be read is black at the others' size, so the rest of the sky still shows.
    const std::vector<unsigned char> black(static_cast<std::size_t>(side) * side * 3, 0);
    for (int i = 0; i < 6; ++i) {
        const GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i);
        stbi_set_flip_vertically_on_load(0);
        int width = 0, height = 0, channels = 0;
        // Every face as RGB: the sky is opaque, and a grey face among colour ones must come out
        // grey, which a swizzle (it belongs to the whole cube) could not do.
        unsigned char* data = headers[i] ? stbi_load(paths[i].c_str(), &width, &height, &channels, 3) : nullptr;
        if (!data) {
            logErr("Failed to load cubemap texture: " + paths[i]);
            if (side > 0) uploadImage(GL_TEXTURE_CUBE_MAP, face, black.data(), side, side, 3);
            continue;
        }
        uploadImage(GL_TEXTURE_CUBE_MAP, face, data, width, height, 3);
        stbi_image_free(data);
    }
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
