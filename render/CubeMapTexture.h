#pragma once
// A cube map from six PNG faces in the order right, left, top, bottom, front, back.
#include <array>
#include <string>

class CubeMapTexture {
public:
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
