#pragma once
// Everything drawn flat over the scene: text from the bitmap font, black backdrops, the
// crosshair, the loading, start and end pictures and the distortion overlay. Coordinates are
// normalised device coordinates (-1 to 1, y up).
#include "hud/Glyph.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class OrvTexture;
class Shader;

class HudRenderer {
public:
    HudRenderer();
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    // Builds the text program, loads the font atlas and the distortion picture, reads the font
    // descriptor and creates the quad buffers and the two built-in programs. Both paths are
    // already resolved. Prints the first failure and returns false; a font atlas or distortion
    // picture that is missing or has no alpha channel is a failure.
    bool initialize(const std::string& fontTexturePath, const std::string& fontDescriptorPath);
    // Replaces `glyphs`, `scaleW` and `scaleH` from the descriptor file; true when a glyph was read.
    bool loadFontDescriptor(const std::string& path);

    float textWidth(const std::string& text, float scale, float xScale) const;
    // One line whose top-left is (x, y); a backdrop behind it when backgroundAlpha > 0.
    void renderText(const std::string& text, float x, float y, float scale, float xScale, float backgroundAlpha);
    // Lines one below the other from (x, y), with one backdrop behind the whole block.
    void renderTextLines(const std::vector<std::string>& lines, float x, float y, float lineSpacing, float scale,
                         float xScale, float backgroundAlpha);
    // Black rectangle from its top-left corner (x, y), width to the right, height downwards.
    void drawRect(float x, float y, float width, float height, float alpha);
    // The same in a grey from 0 (black) to 1 (white).
    void fillRect(float x, float y, float width, float height, float grey, float alpha);
    // White cross of half-length `size` with a small square in the middle; aspect = width / height.
    void drawCrosshair(float size, float aspect);

    // The pictures (paths below the resources folder). Start pictures follow the difficulty
    // (0 Normal, 1 Hard, 2 Extreme; anything else Normal).
    void loadLoadingScreen();
    void loadStartScreen(int difficulty);
    void loadScreens();
    void loadEndScreen(bool died);
    // Each picture covers the window in its own proportions, cropped at the sides or top and bottom.
    void drawLoadingScreen(float alpha);
    void drawStartScreen(float alpha);
    void drawEndScreen(float alpha);
    // The distortion picture over the whole window, shifted sideways at random on every call.
    void drawDistortion(float alpha);
    // The same picture at a given sideways shift (texture widths), drawn the same on every call.
    void drawDistortionAt(float alpha, float shift);

    // Deletes the buffers and the two built-in programs while the GL context still exists.
    void releaseGpuResources();

    std::shared_ptr<Shader> textShader;
    std::shared_ptr<OrvTexture> fontTexture;
    std::shared_ptr<OrvTexture> distortionTexture;
    std::shared_ptr<OrvTexture> endScreenTexture;
    std::shared_ptr<OrvTexture> loadingScreenTexture;
    std::shared_ptr<OrvTexture> startScreenTexture;
    std::uint32_t textVao = 0;
    std::uint32_t textVbo = 0;
    std::uint32_t colorVao = 0;
    std::uint32_t colorVbo = 0;
    std::uint32_t colorProgram = 0;
    std::uint32_t overlayProgram = 0;
    GlyphTable glyphs;
    std::int32_t scaleW = 0;
    std::int32_t scaleH = 0;

private:
    // A line's glyph quads, reused from line to line, and the text buffer's size, which grows to
    // the longest line drawn so far.
    std::vector<float> lineVertices;
    std::size_t textVboBytes = 0;

    void drawPicture(const OrvTexture* texture, const float* vertices, float alpha);
    // drawPicture with coverQuad for the texture's own size and the current viewport.
    void drawCoverPicture(const OrvTexture* texture, float alpha);

    // The overlay's sideways jitter; seeded from the run's "distortion" stream.
    std::mt19937 jitterRandom;
};

// The HUD of the running game; nullptr outside its life (the key handler reloads start pictures).
extern HudRenderer* gHud;

// The path of the start picture for a difficulty value, below the resources folder.
std::string startScreenFile(int difficulty);
