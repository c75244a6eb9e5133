#pragma once
// Lines of text rasterised into a coverage mask the size of a picture, for the HUD screens.
#include "TrueTypeFont.h"

#include <string>
#include <vector>

class Rng;

class TextMask {
public:
    TextMask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    float at(int x, int y) const { return mask_[static_cast<std::size_t>(y) * width_ + x]; }

    // Width in pixels of the text at em size `em` with `tracking` extra pixels between letters.
    static float measure(const TrueTypeFont& font, const std::string& text, float em, float tracking = 0.0f);

    // Draws the text with its left end at x and its baseline at y. With `typewriter`, every
    // letter sits a little off the line and strikes with its own strength.
    void stamp(const TrueTypeFont& font, const std::string& text, float em, float x, float baseline,
               float tracking = 0.0f, Rng* typewriter = nullptr);
    // The same, centred on x.
    void stampCentred(const TrueTypeFont& font, const std::string& text, float em, float centreX, float baseline,
                      float tracking = 0.0f, Rng* typewriter = nullptr);

    // A blurred copy (box blur of the given radius, three passes), for glows and shadows.
    TextMask blurred(int radius) const;

private:
    int width_;
    int height_;
    std::vector<float> mask_;
};
