#pragma once
// The renderer's quality: what renderer.ini asks for ("quality", "samples", "render_scale") and
// what the game draws with once the GL renderer is known. Plain logic, no GL.
#include <optional>
#include <string>

enum class RenderQuality { Auto, Low, High };

// renderer.ini as written: an absent "samples" or "render_scale" follows the quality.
struct RenderRequest {
    RenderQuality quality = RenderQuality::Auto;
    std::optional<int> samples;
    std::optional<float> renderScale;
    // "render_scale = auto": the scale follows the frame rate (also when it is absent under quality auto).
    bool autoRenderScale = false;
    // "target_fps": the frame rate an automatic scale holds.
    float targetFps = 60.0f;
};

// What the scene is drawn with.
struct RenderProfile {
    // Low or High, never Auto.
    RenderQuality quality = RenderQuality::High;
    // Multisampling of the scene: 0, 2 or 4.
    int samples = 4;
    // Fraction of the window the 3D scene is drawn at (0.25 to 1), scaled up to fill it; where an
    // automatic scale starts.
    float renderScale = 1.0f;
    // Upper tessellation level of the terrain (its own limit is 64), and the level the distant
    // ground falls to.
    float terrainTessCap = 64.0f;
    float terrainTessFloor = 8.0f;
    // The scale may follow the frame rate (runs on the real clock only; the caller decides).
    bool autoRenderScale = false;
};

// "auto", "low", "high" in any case; nothing for any other word.
std::optional<RenderQuality> parseRenderQuality(const std::string& text);
const char* renderQualityName(RenderQuality quality);
// `scale` clamped to 0.25 .. 1.
float clampRenderScale(double scale);

// True for renderers that rasterise on the CPU (Mesa's llvmpipe and softpipe, SwiftShader, ...).
bool isSoftwareRenderer(const std::string& rendererName);

// Low or high from the request and the GL renderer string (auto picks low on a software
// renderer), then the request's own samples and render scale over the quality's. The scale is
// automatic when asked for, or when neither the quality nor the scale is given.
RenderProfile chooseRenderProfile(const RenderRequest& request, const std::string& rendererName);

// The start-up line naming the choice, e.g. "Render quality: low (auto, software renderer
// llvmpipe), samples 0, render scale 0.5"; "render_scale = auto" written out shows as
// "render scale auto (from 0.5)".
std::string renderProfileLine(const RenderRequest& request, const RenderProfile& profile,
                              const std::string& rendererName);
