/*
 * Reads an image's size and channel count without decoding its pixels, and words the refusal when
 * a side is out of range.
 */
#include "render/ImageHeader.h"

#include <stb/stb_image.h>

std::optional<ImageHeader> readImageHeader(const std::string& path) {
    ImageHeader header;
    if (!stbi_info(path.c_str(), &header.width, &header.height, &header.channels)) return std::nullopt;
    return header;
}

std::string imageSizeProblem(const std::string& path, const ImageHeader& header, int maxSide, const char* use) {
    // The limit is inclusive: with maxSide 4096, 4096 x 4096 passes and 4097 x 10 is refused.
    if (header.width >= 1 && header.height >= 1 && header.width <= maxSide && header.height <= maxSide) return "";
    return std::string("Image too large for ") + use + ": " + path + " is " + std::to_string(header.width) + " x " +
           std::to_string(header.height) + " pixels (at most " + std::to_string(maxSide) + " a side)";
}
