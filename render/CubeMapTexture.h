#pragma once
// A cube map from six PNG faces in the order right, left, top, bottom, front, back.
#include "render/ImageHeader.h"

#include <array>
#include <optional>
#include <string>

class CubeMapTexture {
public:
    // Faces that cannot be read are reported and drawn black. Faces that are not squares of one
    // size, or larger than kMaxSkyFaceSide, cannot make a cube map: the line naming the face is
    // printed and the texture stays unloaded (nothing is decoded).
    explicit CubeMapTexture(const std::array<std::string, 6>& paths);
    ~CubeMapTexture();
    CubeMapTexture(const CubeMapTexture&) = delete;
    CubeMapTexture& operator=(const CubeMapTexture&) = delete;

    void bind(int unit) const;
    bool isLoaded() const { return loaded; }

    unsigned int textureId = 0;

private:
    bool loaded = false;
};

// Empty when the faces that could be read (the others are nothing) are squares of one size no
// larger than kMaxSkyFaceSide; else the line that refuses the first face at fault.
std::string cubeFaceProblem(const std::array<std::string, 6>& paths,
                            const std::array<std::optional<ImageHeader>, 6>& headers);
