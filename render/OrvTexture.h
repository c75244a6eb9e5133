#pragma once
// A 2D texture loaded from a PNG file; unloaded (bind does nothing) when the file is refused.
#include <string>

class OrvTexture {
public:
    explicit OrvTexture(const std::string& path);
    ~OrvTexture();
    OrvTexture(const OrvTexture&) = delete;
    OrvTexture& operator=(const OrvTexture&) = delete;

    // Binds on GL_TEXTURE0 + unit when loaded; otherwise the unit keeps its texture.
    void bind(int unit) const;
    bool isLoaded() const { return loaded; }
    // True when some texel is not fully opaque: what is drawn with it needs blending.
    bool isTranslucent() const { return translucent; }

    unsigned int textureId = 0;

private:
    bool loaded = false;
    bool translucent = false;
};
