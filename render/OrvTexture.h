#pragma once
// A 2D texture loaded from a PNG file; unloaded (bind does nothing) when the file is refused.
#include <string>

class OrvTexture {
public:
    // Refuses (with a line on standard error) a path not ending in ".png", a file that is not a
    // decodable PNG and a picture larger than kMaxTextureSide a side, checked before decoding.
    explicit OrvTexture(const std::string& path);
    // A picture already decoded: rows bottom first, tightly packed, 1 to 4 channels of 8 bits.
    OrvTexture(const unsigned char* pixels, int width, int height, int channels);
    ~OrvTexture();
    OrvTexture(const OrvTexture&) = delete;
    OrvTexture& operator=(const OrvTexture&) = delete;

    // Binds on GL_TEXTURE0 + unit when loaded; otherwise the unit keeps its texture.
    void bind(int unit) const;
    bool isLoaded() const { return loaded; }
    // True when some texel is not fully opaque: what is drawn with it needs blending.
    bool isTranslucent() const { return translucent; }
    // Channels of the picture as stored (0 until loaded). Grey pictures (1, or 2 with alpha) are
    // kept as one or two channels but sample as grey, not red: red is repeated into green and
    // blue, and the second channel is the alpha.
    int channels() const { return channels_; }

    unsigned int textureId = 0;

private:
    void upload(const unsigned char* pixels, int width, int height, int channels);

    bool loaded = false;
    bool translucent = false;
    int channels_ = 0;
};
