// The outline composite on an 800 x 800 target, as the game runs it on software GL: the coarse map,
// the region's composite and the copy of the rest, up to the window. Needs a display (xvfb-run -a).
// The marked object is a house's outline (a wall and a roof) filling much of the view, as the
// power plant or the house does up close, or a small one, as the key does.
#include "effects/PostProcessor.h"
#include "render/gl.h"

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int kSize = 800;

// Colour noise and a mark wherever a house of the given half-width (pixels) covers: a wall as
// high as the half-width under a roof half as high, centred on the target.
void fillTarget(const PostProcessor& post, float radius) {
    std::vector<float> colour(kSize * kSize * 4), marks(kSize * kSize * 4, 0.0f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
            colour[i] = static_cast<float>((x * 7 + y * 13) % 31) / 31.0f;
            colour[i + 1] = static_cast<float>((x * 3 + y * 5) % 17) / 17.0f;
            colour[i + 2] = 0.2f;
            colour[i + 3] = 1.0f;
            const float dx = std::abs(static_cast<float>(x - kSize / 2));
            const float dy = static_cast<float>(y - kSize / 2) + 0.5f * radius;
            const bool wall = dx < radius && dy >= 0.0f && dy < radius;
            const bool roof = dy >= radius && dy - radius < 0.5f * (radius - dx);
            marks[i + 3] = wall || roof ? 1.0f : 0.0f;
        }
    }
    glBindTexture(GL_TEXTURE_2D, post.target.colorTextures[0]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_FLOAT, colour.data());
    glBindTexture(GL_TEXTURE_2D, post.target.colorTextures[1]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_FLOAT, marks.data());
}

GLFWwindow* openWindow() {
    if (!glfwInit()) return nullptr;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(kSize, kSize, "outline bench", nullptr, nullptr);
    if (!window) return nullptr;
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) return nullptr;
    glGetError();
    return window;
}

// range(0): the house's half-width in pixels; range(1): 0 composites everywhere, 1 only round it
// (a copy of the rest), 2 nowhere (the copy alone: the floor under the other two).
void BM_outlineComposite(benchmark::State& state) {
    PostProcessor post;
    if (!post.init(kSize, kSize)) {
        state.SkipWithError("no outline target");
        return;
    }
    const float radius = static_cast<float>(state.range(0));
    fillTarget(post, radius);
    const int reach = static_cast<int>(radius * 1.2f) + 8;
    const int low = std::max(0, kSize / 2 - reach), side = std::min(kSize, kSize / 2 + reach) - low;
    std::optional<PixelRect> region;
    if (state.range(1) == 1) region = PixelRect{low, low, side, side};
    if (state.range(1) == 2) region = PixelRect{};
    for (auto _ : state) {
        glViewport(0, 0, kSize, kSize);
        post.compositeToScreen(region);
        glFinish();
    }
}
BENCHMARK(BM_outlineComposite)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({300, 2})
    ->Args({40, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The composite's shaders are found from the repository root.
    std::filesystem::current_path(VG_SOURCE_DIR);
    GLFWwindow* window = openWindow();
    if (!window) {
        std::fprintf(stderr, "No GL 4.1 window: run under a display (xvfb-run -a)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
