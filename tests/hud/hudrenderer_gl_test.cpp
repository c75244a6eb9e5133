// HudRenderer on a real GL context: the game's font and pictures drawn into an off-screen target.
#include "hud/HudRenderer.h"

#include "core/AssetPaths.h"
#include "render/GlTestTarget.h"
#include "render/OrvTexture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <memory>

namespace {

class HudRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = std::make_unique<HiddenGlWindow>(); }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        if (!window->ok()) GTEST_SKIP() << "no display";
    }

    // Brightest channel sum over a pixel rectangle (x0..x1, y0..y1 from the bottom), and the count of bright pixels.
    static int brightPixels(const GlTestTarget& t, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = t.pixel(x, y);
                if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++n;
            }
        return n;
    }

    static std::unique_ptr<HiddenGlWindow> window;
};
std::unique_ptr<HiddenGlWindow> HudRendererTest::window;

TEST_F(HudRendererTest, TextIsBrightWhereTheGlyphsAreAndNowhereElse) {
    HudRenderer hud;
    ASSERT_TRUE(hud.initialize(resourcePath("font/WhitePeaberry.png"), resourcePath("font/WhitePeaberry.fnt")));
    EXPECT_EQ(hud.scaleW, 256);
    EXPECT_EQ(hud.scaleH, 320);
    EXPECT_EQ(hud.glyphs.size(), 95u);

    GlTestTarget target(256, 256);
    ASSERT_TRUE(target.complete());
    target.clear({0.05f, 0.05f, 0.1f, 1.0f});
    // "MW" from the top-left quarter at scale 1: its box in pixels is width x height of the text.
    const float x = -0.9f, y = 0.9f;
    hud.renderText("MW", x, y, 1.0f, 1.0f, 0.0f);
    const int right = static_cast<int>((x + hud.textWidth("MW", 1.0f, 1.0f) + 1.0f) * 128.0f) + 2;
    const int top = static_cast<int>((y + 1.0f) * 128.0f);
    const int textBright = brightPixels(target, 0, top - 60, right, top + 1);
    EXPECT_GT(textBright, 20);
    // Nothing bright to the right of the text or below its line.
    EXPECT_EQ(brightPixels(target, right + 2, 0, 256, 256), 0);
    EXPECT_EQ(brightPixels(target, 0, 0, 256, top - 60), 0);

    // A block with a backdrop darkens the area behind it; its lines stay bright.
    target.clear({0.5f, 0.5f, 0.5f, 1.0f});
    hud.renderTextLines({"Task:", "Find the key"}, -0.95f, -0.2f, 0.8f, 0.8f, 0.5f, 0.6f);
    auto backdrop = target.pixel(static_cast<int>((-0.955f + 1.0f) * 128.0f), static_cast<int>((-0.21f + 1.0f) * 128.0f));
    EXPECT_LT(backdrop[0], 80);
    EXPECT_GT(brightPixels(target, 0, 0, 128, 128), 10);
    hud.releaseGpuResources();
    EXPECT_EQ(hud.textVao, 0u);
    EXPECT_EQ(hud.colorProgram, 0u);
}

TEST_F(HudRendererTest, PicturesCoverTheWindowAndFadeWithAlpha) {
    HudRenderer hud;
    ASSERT_TRUE(hud.initialize(resourcePath("font/WhitePeaberry.png"), resourcePath("font/WhitePeaberry.fnt")));
    hud.loadScreens();
    ASSERT_TRUE(hud.loadingScreenTexture && hud.loadingScreenTexture->isLoaded());
    ASSERT_TRUE(hud.startScreenTexture && hud.startScreenTexture->isLoaded());

    GlTestTarget target(64, 64);
    target.clear({1.0f, 1.0f, 1.0f, 1.0f});
    hud.drawStartScreen(0.0f);
    EXPECT_EQ(target.pixel(5, 5)[0], 255) << "alpha 0 leaves the clear colour";
    hud.drawLoadingScreen(1.0f);
    // The night picture replaces the white everywhere, corners included.
    for (auto [px, py] : {std::pair{0, 0}, {63, 63}, {0, 63}, {63, 0}}) EXPECT_LT(target.pixel(px, py)[0], 100);

    // Without an end picture nothing is drawn; the distortion overlay leaves most of the view visible.
    target.clear({1.0f, 1.0f, 1.0f, 1.0f});
    hud.drawEndScreen(1.0f);
    EXPECT_EQ(target.pixel(32, 32)[0], 255);
    hud.drawDistortion(1.0f);
    int stillWhite = 0;
    for (int yy = 0; yy < 64; ++yy) stillWhite += target.pixel(32, yy)[0] > 150;
    EXPECT_GT(stillWhite, 32);
}

TEST_F(HudRendererTest, ABadDescriptorFailsInitialisationWithItsLine) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"no glyph", "info face=x\ncommon scaleW=64 scaleH=64\n"},
                 {"char before common", "char id=65 x=1\ncommon scaleW=64 scaleH=64\n"},
                 {"zero atlas", "common scaleW=0 scaleH=0\nchar id=65 x=1 width=4\n"}};
    for (const Case& c : cases) {
        const auto path = dir.write("bad.fnt", c.text);
        HudRenderer hud;
        ConsoleCapture console;
        EXPECT_FALSE(hud.initialize(resourcePath("font/WhitePeaberry.png"), path.string())) << c.name;
        ASSERT_FALSE(console.errLines().empty()) << c.name;
        EXPECT_EQ(console.errLines().back(), "Failed to parse font descriptor") << c.name;
    }
    HudRenderer hud;
    ConsoleCapture console;
    EXPECT_FALSE(hud.initialize(resourcePath("font/WhitePeaberry.png"), (dir.path() / "missing.fnt").string()));
    EXPECT_EQ(console.errLines(),
              (std::vector<std::string>{"Failed to open font descriptor file: " + (dir.path() / "missing.fnt").string(),
                                        "Failed to parse font descriptor"}));
}

// The glyphs' coverage is the atlas's alpha: without an atlas, or without alpha in it, every glyph
// would draw as a block, so the HUD does not start.
TEST_F(HudRendererTest, AnAtlasThatCannotDrawGlyphsFailsInitialisation) {
    TempDir dir;
    const std::string missing = (dir.path() / "missing.png").string();
    const std::string opaque = (dir.path() / "opaque.png").string();
    const std::vector<unsigned char> rgb(4 * 4 * 3, 255);
    stbi_write_png(opaque.c_str(), 4, 4, 3, rgb.data(), 4 * 3);
    const struct {
        std::string atlas;
        std::vector<std::string> lines;
    } cases[] = {
        {missing, {"Failed to load PNG texture: " + missing, "Failed to load font texture"}},
        {opaque, {"Font atlas has no alpha channel: " + opaque, "Failed to load font texture"}},
    };
    for (const auto& c : cases) {
        HudRenderer hud;
        ConsoleCapture console;
        EXPECT_FALSE(hud.initialize(c.atlas, resourcePath("font/WhitePeaberry.fnt")));
        EXPECT_EQ(console.errLines(), c.lines);
    }

    // The distortion overlay fades in by its alpha: an opaque one is refused the same way. It is
    // read below the working folder, so the game's tree is mirrored with that one picture replaced.
    const std::filesystem::path game = std::filesystem::current_path();
    const std::filesystem::path tree = dir.path() / "tree";
    std::filesystem::create_directories(tree / "assets/resources/hud");
    std::filesystem::create_directory_symlink(game / "assets/shaders", tree / "assets/shaders");
    std::filesystem::copy_file(opaque, tree / "assets/resources/hud/distorted.png");
    std::filesystem::current_path(tree);
    {
        HudRenderer hud;
        ConsoleCapture console;
        EXPECT_FALSE(hud.initialize((game / resourcePath("font/WhitePeaberry.png")).string(),
                                    (game / resourcePath("font/WhitePeaberry.fnt")).string()));
        EXPECT_EQ(console.errLines(),
                  (std::vector<std::string>{"Distortion overlay has no alpha channel: assets/resources/hud/distorted.png",
                                            "Failed to load distortion texture"}));
    }
    std::filesystem::current_path(game);
}

TEST_F(HudRendererTest, TextBeforeInitialisationOnlyComplains) {
    HudRenderer hud;
    ConsoleCapture console;
    hud.renderText("Task:", 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
    hud.renderTextLines({"a", "b"}, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(console.errLines(), (std::vector<std::string>(3, "Cannot render text - shader or texture not initialized")));
}

TEST(HudPictures, StartPictureFollowsTheDifficulty) {
    EXPECT_EQ(startScreenFile(0), "hud/screen_normal.png");
    EXPECT_EQ(startScreenFile(1), "hud/screen_hard.png");
    EXPECT_EQ(startScreenFile(2), "hud/screen_extreme.png");
    EXPECT_EQ(startScreenFile(5), "hud/screen_normal.png");
    EXPECT_EQ(startScreenFile(-1), "hud/screen_normal.png");
}

}  // namespace
