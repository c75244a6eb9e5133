/*
 * Checks how a render request and a renderer name turn into a concrete profile, and how a window
 * size and a scale turn into a target size. Under an auto request the renderer name decides
 * between low and high quality, the quality supplies the defaults, and samples or a scale given in
 * the request replace theirs. The tests share only the two renderer names below and can run in any
 * order.
 */
#include "render/RenderQuality.h"
#include "render/SceneTarget.h"

#include <gtest/gtest.h>

namespace {

const char* const llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const char* const gpu = "NVIDIA GeForce RTX 3060/PCIe/SSE2";

TEST(RenderQuality, SoftwareRenderersAreRecognised) {
    for (const char* name : {llvmpipe, "softpipe", "Google SwiftShader", "GDI Generic Software Rasterizer"})
        EXPECT_TRUE(isSoftwareRenderer(name)) << name;
    // The AMD name also contains "LLVM" and the Intel one "Mesa", so neither word alone may mark a
    // renderer as software. An empty name counts as hardware.
    for (const char* name : {gpu, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "Mesa Intel(R) UHD Graphics 620", ""})
        EXPECT_FALSE(isSoftwareRenderer(name)) << name;
}

TEST(RenderQuality, AutoPicksByRendererAndGivenKeysWin) {
    struct Case {
        RenderRequest request;
        const char* renderer;
        RenderQuality quality;
        int samples;
        float renderScale;
        float tessCap, tessFloor;
        const char* line;
        // Stays the last member: the rows are filled by position, and those with a fixed scale
        // leave it out.
        bool autoScale = false;
    } cases[] = {
        // Nothing given on a GPU: the game as it always looked.
        // Nothing given: the scale follows the frame rate from the quality's, the line as it always was.
        {{}, gpu, RenderQuality::High, 4, 1.0f, 64.0f, 8.0f,
         "Render quality: high (auto, renderer NVIDIA GeForce RTX 3060/PCIe/SSE2), samples 4, render scale 1", true},
        {{}, llvmpipe, RenderQuality::Low, 0, 0.5f, 12.0f, 6.0f,
         "Render quality: low (auto, software renderer llvmpipe (LLVM 15.0.6, 256 bits)), samples 0, render scale 0.5",
         true},
        {{RenderQuality::High, std::nullopt, std::nullopt}, llvmpipe, RenderQuality::High, 4, 1.0f, 64.0f, 8.0f,
         "Render quality: high, samples 4, render scale 1"},
        {{RenderQuality::Low, std::nullopt, std::nullopt}, gpu, RenderQuality::Low, 0, 0.5f, 12.0f, 6.0f,
         "Render quality: low, samples 0, render scale 0.5"},
        {{RenderQuality::High, 0, 0.75f}, gpu, RenderQuality::High, 0, 0.75f, 64.0f, 8.0f,
         "Render quality: high, samples 0, render scale 0.75"},
        {{RenderQuality::Auto, 2, std::nullopt}, llvmpipe, RenderQuality::Low, 2, 0.5f, 12.0f, 6.0f,
         "Render quality: low (auto, software renderer llvmpipe (LLVM 15.0.6, 256 bits)), samples 2, render scale 0.5",
         true},
        // A scale given under auto is kept fixed; "auto" written out works at any quality.
        {{RenderQuality::Auto, std::nullopt, 0.75f}, gpu, RenderQuality::High, 4, 0.75f, 64.0f, 8.0f,
         "Render quality: high (auto, renderer NVIDIA GeForce RTX 3060/PCIe/SSE2), samples 4, render scale 0.75"},
        {{RenderQuality::High, std::nullopt, std::nullopt, true}, gpu, RenderQuality::High, 4, 1.0f, 64.0f, 8.0f,
         "Render quality: high, samples 4, render scale auto (from 1)", true},
        {{RenderQuality::Auto, std::nullopt, std::nullopt, true}, llvmpipe, RenderQuality::Low, 0, 0.5f, 12.0f, 6.0f,
         "Render quality: low (auto, software renderer llvmpipe (LLVM 15.0.6, 256 bits)), samples 0, render scale auto "
         "(from 0.5)",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // For example, auto with 2 samples on llvmpipe resolves to low: the given 2 replaces low's
        // 0, while scale 0.5 and the tessellation limits 12 and 6 still come from low.
        const RenderProfile p = chooseRenderProfile(c.request, c.renderer);
        EXPECT_EQ(p.quality, c.quality);
        EXPECT_EQ(p.samples, c.samples);
        EXPECT_FLOAT_EQ(p.renderScale, c.renderScale);
        EXPECT_FLOAT_EQ(p.terrainTessCap, c.tessCap);
        EXPECT_FLOAT_EQ(p.terrainTessFloor, c.tessFloor);
        // True when auto quality comes without a scale, or when the request's fourth field asks
        // for it; high or low alone keeps a fixed scale.
        EXPECT_EQ(p.autoRenderScale, c.autoScale);
        // The request is needed besides the profile, which alone cannot tell a low that was asked
        // for from one that auto picked.
        EXPECT_EQ(renderProfileLine(c.request, p, c.renderer), c.line);
    }
}

TEST(RenderQuality, ParsesItsThreeWordsOnly) {
    EXPECT_EQ(parseRenderQuality("Auto"), RenderQuality::Auto);
    EXPECT_EQ(parseRenderQuality("low"), RenderQuality::Low);
    EXPECT_EQ(parseRenderQuality("HIGH"), RenderQuality::High);
    // An unknown or empty word gives no value instead of falling back to auto, so a caller can
    // tell a typing error from a choice.
    EXPECT_EQ(parseRenderQuality("medium"), std::nullopt);
    EXPECT_EQ(parseRenderQuality(""), std::nullopt);
}

// Halves round up: 801 x 3 at 0.5 is 400.5 x 1.5 and becomes 401 x 2. A 1 x 1 window at 0.25 would
// round to 0, so each side is held at 1 or more.
TEST(SceneTarget, ScaledSizeRoundsAndNeverVanishes) {
    struct Case {
        int w, h;
        float scale;
        int ew, eh;
    } cases[] = {
        {800, 800, 1.0f, 800, 800}, {800, 800, 0.5f, 400, 400}, {1280, 720, 0.25f, 320, 180},
        {801, 3, 0.5f, 401, 2},     {1, 1, 0.25f, 1, 1},
    };
    for (const Case& c : cases) {
        const Extent e = scaledExtent(c.w, c.h, c.scale);
        EXPECT_EQ(e.width, c.ew) << c.w << "x" << c.h << " * " << c.scale;
        EXPECT_EQ(e.height, c.eh) << c.w << "x" << c.h << " * " << c.scale;
    }
}

}  // namespace
