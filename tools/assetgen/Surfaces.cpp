#include "Surfaces.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

glm::vec3 mixColor(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float smoothstep01(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 barkSurface(float u, float v) {
    // Long vertical furrows: a ridge pattern over the whole length, so on a texture four times
    // taller than wide they run four times longer than they are apart; grain and moss repeat four
    // times along it. Every pattern wraps in u and v, so the bark tiles both ways without a seam.
    const float quarter = v * 4.0f - std::floor(v * 4.0f);
    float furrow = tileRidge(u, v, 8, 4, 11);
    float grain = tileFbm(u, quarter, 16, 4, 0.5f, 12);
    float moss = smoothstep01(0.2f, 0.55f, tileFbm(u, quarter, 4, 3, 0.5f, 13));
    glm::vec3 dark(0.13f, 0.10f, 0.08f), light(0.42f, 0.35f, 0.27f);
    glm::vec3 c = mixColor(dark, light, furrow * 0.9f + grain * 0.25f);
    c = mixColor(c, glm::vec3(0.18f, 0.24f, 0.12f), moss * 0.45f);
    return c;
}

glm::vec3 needleSurface(float u, float v) {
    // Ten branches around a tier, lined up with its long branches: a brown twig down the middle of each
    // (along v, tip to trunk) with short needles slanting off both sides over dark depth.
    float b = u * 10.0f + 0.5f;
    float across = std::fabs(b - std::floor(b) - 0.5f) * 2.0f;  // 0 on the twig, 1 between branches
    float jitter = tileFbm(u, v, 32, 2, 0.5f, 23);
    float slant = v * 22.0f + across * 3.0f + jitter * 1.5f;
    float needle = 1.0f - smoothstep01(0.1f, 0.45f, std::fabs(slant - std::floor(slant) - 0.5f));
    float depth = tileFbm(u, v, 4, 4, 0.5f, 22);
    glm::vec3 deep(0.02f, 0.06f, 0.04f), lit(0.14f, 0.3f, 0.16f);
    float cover = (0.55f + 0.45f * smoothstep01(1.0f, 0.6f, across)) * (0.75f + 0.35f * depth);
    glm::vec3 c = mixColor(deep, lit * (0.8f + 0.4f * jitter), needle * cover + 0.25f * cover);
    // The twig itself.
    c = mixColor(c, glm::vec3(0.16f, 0.11f, 0.08f), (1.0f - smoothstep01(0.0f, 0.06f, across)) * 0.8f);
    return c;
}

glm::vec3 leafSurface(float u, float v, glm::vec3 tint) {
    // Clusters of small overlapping leaves: soft-edged cells at two sizes over dark depth between clumps.
    float second = 0.0f;
    int id = 0;
    float d = tileCells(u, v, 48, 31u, &second, &id);
    float edge = smoothstep01(0.0f, 0.2f, second - d);
    float shade = 0.7f + 0.3f * ((id % 97) / 96.0f);
    float clumps = tileFbm(u, v, 8, 4, 0.5f, 32);
    float depth = smoothstep01(-0.3f, 0.4f, clumps);
    glm::vec3 c = tint * shade * (0.65f + 0.35f * edge) * (0.35f + 0.8f * depth);
    // Lighter leaf tips catch the light on the tops of the clumps.
    c += glm::vec3(0.04f, 0.06f, 0.02f) * smoothstep01(0.2f, 0.6f, clumps) * (1.0f - d);
    return c;
}

glm::vec3 stoneSurface(float u, float v, glm::vec3 tint, int seed) {
    float base = tileFbm(u, v, 4, 6, 0.55f, seed);
    float speck = tileFbm(u, v, 64, 2, 0.5f, seed + 9);
    // A network of thin cracks along the borders of noise-warped cells.
    float wu = u + 0.03f * tileFbm(u, v, 8, 2, 0.5f, seed + 3), wv = v + 0.03f * tileFbm(u, v, 8, 2, 0.5f, seed + 4);
    float second = 0.0f;
    float d = tileCells(wu - std::floor(wu), wv - std::floor(wv), 5, static_cast<unsigned>(seed), &second);
    float crack = 1.0f - smoothstep01(0.0f, 0.025f, second - d);
    float lichen = smoothstep01(0.3f, 0.55f, tileFbm(u, v, 8, 4, 0.5f, seed + 7));
    glm::vec3 c = tint * (0.75f + 0.45f * base + 0.12f * speck);
    // Only some stretches of the network show, so it reads as weathering rather than tiles.
    c *= 1.0f - 0.45f * crack * smoothstep01(0.05f, 0.35f, tileFbm(u, v, 4, 3, 0.5f, seed + 5));
    c = mixColor(c, glm::vec3(0.46f, 0.5f, 0.36f) * (0.8f + 0.3f * speck), lichen * 0.55f);
    return c;
}

glm::vec3 brickSurface(float u, float v) {
    // Eight courses of four bricks, alternate courses shifted by half a brick.
    float row = v * 8.0f;
    int course = static_cast<int>(std::floor(row));
    float x = u * 4.0f + (course % 2) * 0.5f;
    float fx = x - std::floor(x), fy = row - course;
    float jitter = tileFbm(u, v, 32, 2, 0.5f, 41) * 0.03f;
    bool mortar = fy < 0.08f + jitter || fx < 0.04f + jitter;
    if (mortar) return glm::vec3(0.38f, 0.36f, 0.33f) * (0.8f + 0.3f * tileFbm(u, v, 64, 2, 0.5f, 42));
    int brick = (static_cast<int>(std::floor(x)) % 4) * 13 + course * 7;
    float tone = 0.75f + 0.25f * ((brick * 37) % 11) / 10.0f;
    glm::vec3 c = glm::vec3(0.50f, 0.22f, 0.15f) * tone;
    c *= 0.85f + 0.3f * tileFbm(u, v, 32, 3, 0.5f, 43);
    return c;
}

glm::vec3 plankSurface(float u, float v, glm::vec3 tint, int boards) {
    // Vertical boards with grain along v and dark seams between them.
    float b = u * boards;
    int board = static_cast<int>(std::floor(b));
    float fb = b - board;
    float grain = tileFbm(u * 0.5f + board * 0.37f, v, 2, 5, 0.6f, 51 + board % 5);
    float lines = 0.5f + 0.5f * std::sin((fb * 3.0f + v * 2.0f + grain * 8.0f) * 6.2831f);
    glm::vec3 c = tint * (0.8f + 0.2f * lines + 0.25f * grain) * (0.85f + 0.15f * ((board * 7) % 5) / 4.0f);
    float seam = smoothstep01(0.0f, 0.04f, std::min(fb, 1.0f - fb));
    return c * (0.3f + 0.7f * seam);
}

glm::vec3 shingleSurface(float u, float v) {
    float row = v * 12.0f;
    int course = static_cast<int>(std::floor(row));
    float x = u * 10.0f + (course % 2) * 0.5f;
    int tile = static_cast<int>(std::floor(x)) + course * 31;
    float fy = row - course, fx = x - std::floor(x);
    float shade = 0.6f + 0.4f * ((tile * 53) % 13) / 12.0f;
    glm::vec3 c = glm::vec3(0.22f, 0.20f, 0.21f) * shade * (0.7f + 0.6f * fy);
    c *= 0.85f + 0.3f * tileFbm(u, v, 32, 3, 0.5f, 61);
    if (fx < 0.05f || fy < 0.08f) c *= 0.4f;
    return c;
}

glm::vec3 paintedMetalSurface(float u, float v, glm::vec3 paint, float rust) {
    float wear = tileFbm(u, v, 4, 5, 0.55f, 71);
    float streak = tileFbm(u * 0.25f, v, 8, 3, 0.5f, 72);
    float r = smoothstep01(0.55f - rust, 0.75f - rust * 0.5f, wear + 0.3f * streak);
    glm::vec3 c = paint * (0.85f + 0.2f * tileFbm(u, v, 32, 2, 0.5f, 73));
    glm::vec3 rustColor = glm::vec3(0.36f, 0.17f, 0.07f) * (0.7f + 0.6f * tileFbm(u, v, 64, 2, 0.5f, 74));
    return mixColor(c, rustColor, r);
}

glm::vec3 concreteSurface(float u, float v) {
    float n = tileFbm(u, v, 8, 5, 0.55f, 81);
    float pores = tileFbm(u, v, 128, 1, 0.5f, 82);
    glm::vec3 c = glm::vec3(0.45f, 0.44f, 0.41f) * (0.85f + 0.25f * n);
    if (pores > 0.45f) c *= 0.7f;
    return c;
}

glm::vec3 grassSurface(float u, float v, glm::vec3 tint) {
    float blades = tileFbm(u * 4.0f, v * 0.25f, 32, 2, 0.5f, 91);
    float n = tileFbm(u, v, 8, 4, 0.5f, 92);
    return tint * (0.7f + 0.35f * blades + 0.25f * n) * (0.55f + 0.45f * v);
}

glm::vec3 skinSurface(float u, float v) {
    // Dark, ashen, blotched skin with paler scars and dark veins: it should barely separate from the night.
    float mottle = tileFbm(u, v, 8, 5, 0.55f, 101);
    float blotch = smoothstep01(0.0f, 0.4f, tileFbm(u, v, 4, 3, 0.5f, 103));
    float veins = tileRidge(u, v, 4, 4, 102);
    glm::vec3 c = glm::vec3(0.17f, 0.16f, 0.17f) * (0.75f + 0.5f * mottle);
    c = mixColor(c, glm::vec3(0.09f, 0.08f, 0.07f), blotch * 0.6f);
    c = mixColor(c, glm::vec3(0.05f, 0.02f, 0.03f), smoothstep01(0.85f, 0.97f, veins) * 0.8f);
    c = mixColor(c, glm::vec3(0.3f, 0.28f, 0.27f), smoothstep01(0.93f, 0.99f, tileRidge(u, v, 2, 2, 104)) * 0.6f);
    return c;
}

void paintRegion(Image& img, UvRect rect, const Surface& surface, int repeatU, int repeatV) {
    int x0 = static_cast<int>(std::lround(rect.u0 * img.width())), x1 = static_cast<int>(std::lround(rect.u1 * img.width()));
    int y0 = static_cast<int>(std::lround((1.0f - rect.v1) * img.height()));
    int y1 = static_cast<int>(std::lround((1.0f - rect.v0) * img.height()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float s = (x - x0 + 0.5f) / (x1 - x0), t = 1.0f - (y - y0 + 0.5f) / (y1 - y0);
            float su = s * repeatU, tv = t * repeatV;
            img.set(x, y, surface(su - std::floor(su), tv - std::floor(tv)));
        }
}
