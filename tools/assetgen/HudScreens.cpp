/*
 * Paints the full-window pictures and the distortion overlay as PNGs under hud/, once the bitmap
 * font has been made. A full-window picture starts as a night background tinted by a Mood; lines
 * of text are then stamped into masks of the same size and painted over it with shadow, glow and
 * wear. Randomness comes from generators and noise with fixed seeds, so the order of the draws is
 * part of the result: adding or moving a stamp that shares a generator changes those after it. The
 * first failure ends the run and is passed up as false.
 */
#include "HudScreens.h"

#include "Canvas.h"
#include "FontAtlas.h"
#include "Noise.h"
#include "Rng.h"
#include "TextMask.h"
#include "TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

// The pictures are stretched over the window; 4:3 sits between square and wide screens.
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;
// The game draws each picture over the whole window in its own proportions and crops what does not
// fit: a 16:9 window loses 96 rows at the top and at the bottom, a square one 128 columns at either
// side. All text stays inside the part every window from square to 16:9 shows, with a margin.
constexpr float safeLeft = 164.0f, safeRight = 860.0f;
// The 16:9 crop ends at row 768 - 96 = 672, so text stops 20 rows short of it. At the sides the
// square crop takes 128 columns and the margin 36 more, which gives 164 and 1024 - 164 = 860.
constexpr float safeBottom = 652.0f;

// em, made smaller where needed so the text fits between the safe area's sides.
float fittedEm(const TrueTypeFont& font, const std::string& text, float em, float tracking) {
    const float width = TextMask::measure(font, text, em, tracking);
    const float room = safeRight - safeLeft;
    // Only ever shrinks. With 696 columns of room, text that measures 870 at em 40 comes back as
    // 40 * 696 / 870 = 32.
    return width > room ? em * room / width : em;
}

// stampCentred on the picture's middle, the em fitted to the safe area.
void stampSafe(TextMask& mask, const TrueTypeFont& font, const std::string& text, float em, float baseline,
               float tracking, Rng* keys = nullptr) {
    mask.stampCentred(font, text, fittedEm(font, text, em, tracking), screenWidth * 0.5f, baseline, tracking, keys);
}

// Loaded once in generateHud and lent to each screen by reference.
struct Fonts {
    TrueTypeFont title;       // blackletter
    TrueTypeFont typewriter;  // worn typewriter
};

// The mood of a picture: sky colours, how red it is, whether dawn is coming.
struct Mood {
    glm::vec3 skyTop;
    glm::vec3 skyHorizon;
    glm::vec3 fog;
    // Added to the sky rather than mixed in, so it can only brighten.
    glm::vec3 moonGlow;
    float moonX, moonY;  // in pixels
    // Varies the trees, fog, cloud and grain together, so pictures with different seeds do not
    // share a forest.
    int seed;
};

// Eased step from 0 at e0 to 1 at e1, flat outside. The two edges must differ, as their distance
// is the divisor. smooth(0, 0.8, 0.4) has t = 0.5 and gives 0.25 * 2 = 0.5.
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Height (pixels from the top) of a ragged line of spruces across the picture.
std::vector<float> treeLine(int width, float base, float tallest, int count, std::uint64_t seed) {
    // Columns that no tree covers stay at the base line.
    std::vector<float> top(static_cast<std::size_t>(width), base);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Centres may lie up to 40 pixels outside, so the forest runs off both sides instead of
        // ending there.
        const float cx = rng.uniform(-40.0f, static_cast<float>(width) + 40.0f);
        const float h = rng.uniform(0.35f, 1.0f) * tallest;
        const float halfWidth = h * rng.uniform(0.16f, 0.24f);
        for (int x = std::max(0, static_cast<int>(cx - halfWidth)); x < std::min(width, static_cast<int>(cx + halfWidth));
             ++x) {
            const float d = std::abs(static_cast<float>(x) - cx) / halfWidth;
            // Tiers of branches: a saw-tooth edge on the cone.
            const float tiers = 0.12f * std::abs(std::sin(d * 9.0f + static_cast<float>(i)));
            // The tip (d = 0) is at base - h. The saw-tooth is weighted by d, so the tip stays
            // sharp and the lower branches are the ragged ones: with h = 100 and d = 0.5 the edge
            // is 50 above the base, lowered by up to 6.
            const float y = base - h * (1.0f - d) + h * tiers * d;
            // Rows count downwards, so the minimum keeps the tallest tree where several overlap.
            top[static_cast<std::size_t>(x)] = std::min(top[static_cast<std::size_t>(x)], y);
        }
    }
    // Done after all the trees, so the bare ground between them gets uneven too.
    for (int x = 0; x < width; ++x)
        top[static_cast<std::size_t>(x)] += 6.0f * fbm3(static_cast<float>(x) * 0.05f, 0.5f, 0.1f, 3, 0.5f, static_cast<int>(seed & 0xff));
    return top;
}

// Night sky, fog, moon glow, two rows of forest, grain, scratches and a heavy vignette.
Canvas nightBackground(const Mood& mood) {
    Canvas c(screenWidth, screenHeight);
    // The far row is many small trees with tips no higher than row 560 - 170 = 390; the near row
    // is fewer and larger, up to 640 - 330 = 310, before the final wobble.
    const std::vector<float> far = treeLine(screenWidth, 560.0f, 170.0f, 90, 0x7EE5 + mood.seed);
    const std::vector<float> near = treeLine(screenWidth, 640.0f, 330.0f, 26, 0x7EE6 + mood.seed);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const float u = static_cast<float>(x) / screenWidth, v = static_cast<float>(y) / screenHeight;
            // The layers go from back to front: sky, fog, moon, far trees, near trees, mist. A
            // later one covers what is behind it, so moving the moon below the trees would let it
            // shine through them.
            glm::vec3 col = glm::mix(mood.skyTop, mood.skyHorizon, smooth(0.0f, 0.8f, v));
            // Drifting fog banks, thicker low down.
            const float fogNoise = 0.5f + 0.5f * fbm3(u * 3.0f, v * 9.0f, 0.3f, 5, 0.55f, mood.seed);
            col = glm::mix(col, mood.fog, fogNoise * smooth(0.2f, 0.85f, v) * 0.55f);
            // Moon glow behind thin cloud.
            const float dx = static_cast<float>(x) - mood.moonX, dy = static_cast<float>(y) - mood.moonY;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float cloud = 0.6f + 0.4f * fbm3(u * 6.0f, v * 6.0f, 1.7f, 4, 0.5f, mood.seed + 3);
            // A wide halo and a tight core. At the centre they add up to 1.45; 120 pixels out the
            // core is nearly gone and the halo is down to about 0.2.
            col += mood.moonGlow * (std::exp(-r / 120.0f) * 0.55f + std::exp(-r / 22.0f) * 0.9f) * cloud;
            // Far trees half lost in the fog, near trees black.
            if (static_cast<float>(y) > far[static_cast<std::size_t>(x)])
                col = glm::mix(col, mood.fog * 0.45f, 0.8f);
            if (static_cast<float>(y) > near[static_cast<std::size_t>(x)]) col = mood.skyTop * 0.25f;
            // Ground mist in front of the trees.
            col = glm::mix(col, mood.fog * 0.7f, 0.35f * smooth(0.78f, 1.0f, v) * (0.6f + 0.4f * fogNoise));
            // Vignette.
            const float cu = u - 0.5f, cv = v - 0.5f;
            // Comes last so it darkens every layer alike. In a corner the squared distance is 0.5,
            // the term reaches its cap of 1 and 15% of the light is left; halfway down a side
            // about 28% is left.
            col *= 1.0f - std::min(1.0f, 1.7f * (cu * cu + cv * cv) * 2.0f) * 0.85f;
            c.set(x, y, glm::vec4(col, 1.0f));
        }
    // Film grain and scratches: an old reel, not a clean render.
    Rng grain(0x6A41 + static_cast<std::uint64_t>(mood.seed));
    // Centred on zero, so grain darkens as well as lightens.
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) c.add(x, y, glm::vec3(1.0f), (grain.uniform() - 0.5f) * 0.035f);
    for (int s = 0; s < 9; ++s) {
        float x = grain.uniform(0.0f, screenWidth);
        const int y0 = grain.below(screenHeight), len = 80 + grain.below(500);
        const float strength = grain.uniform(0.03f, 0.09f);
        for (int y = y0; y < std::min(screenHeight, y0 + len); ++y) {
            // A small sideways step on each row makes the scratch wander instead of running dead
            // straight.
            x += grain.uniform(-0.4f, 0.4f);
            c.add(static_cast<int>(x), y, glm::vec3(0.9f, 0.9f, 0.85f), strength);
        }
    }
    return c;
}

// Lays text over the picture: a soft dark shadow, then the ink, eaten away where `wear` > 0.
void paintText(Canvas& c, const TextMask& text, const glm::vec3& ink, float wear, int seed, const glm::vec3& glow = {},
               int glowRadius = 0) {
    const TextMask shadow = text.blurred(3);
    // The one-pixel mask is a placeholder; it is not read when there is no glow.
    TextMask halo = glowRadius > 0 ? text.blurred(glowRadius) : TextMask(1, 1);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Reading 3 to the left and 4 up drops the shadow to the lower right of the letters.
            // The clamp keeps the lookup inside the mask at the top and left edges.
            const int sx = std::max(0, x - 3), sy = std::max(0, y - 4);
            c.blend(x, y, glm::vec3(0.0f), shadow.at(sx, sy) * 0.8f);
            if (glowRadius > 0) c.add(x, y, glow, halo.at(x, y));
            float m = text.at(x, y);
            // Skipped only after the shadow and glow are down, because both reach beyond the
            // letters.
            if (m <= 0.0f) continue;
            if (wear > 0.0f) {
                const float u = static_cast<float>(x) / 40.0f, v = static_cast<float>(y) / 40.0f;
                const float pits = fbm3(u * 4.0f, v * 4.0f, 0.7f, 4, 0.6f, seed);
                const float streaks = fbm3(u * 0.6f, v * 7.0f, 2.1f, 3, 0.5f, seed + 5);
                // Wear thins the coverage, not the colour, so the background shows through the
                // pits. At wear 0.55 a fully pitted point keeps 45% of its ink.
                m *= 1.0f - wear * smooth(0.05f, 0.35f, pits + 0.3f * streaks);
                m *= 0.8f + 0.2f * fbm3(u * 9.0f, v * 9.0f, 4.2f, 2, 0.5f, seed + 9);
            }
            c.blend(x, y, ink, m);
        }
}

// The title in struck typewriter capitals: blackletter makes the V of Vesk read as a D.
void stampTitle(TextMask& mask, const Fonts& fonts, float baseline, float em = 120.0f) {
    // A fixed seed of its own: the title draws the same sequence on the loading screen and on each
    // start screen, whatever else they stamp.
    Rng keys(0x717E);
    stampSafe(mask, fonts.typewriter, "VESK GLOAMER", em, baseline, 4.0f, &keys);
}

// Reports the path on failure so the callers need only pass the result on.
bool write(const Canvas& c, const std::filesystem::path& path, int channels) {
    if (c.writePng(path, channels)) return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
    return false;
}

// The loading screen uses this as it is; the start and end screens copy it and change the copy.
const Mood nightMood{{0.010f, 0.012f, 0.024f}, {0.045f, 0.055f, 0.080f}, {0.10f, 0.12f, 0.16f},
                     {0.42f, 0.46f, 0.55f}, 790.0f, 120.0f, 11};

bool loadingScreen(const Fonts& fonts, const std::filesystem::path& path) {
    Canvas c = nightBackground(nightMood);
    TextMask title(screenWidth, screenHeight);
    stampTitle(title, fonts, 330.0f);
    paintText(c, title, {0.80f, 0.77f, 0.68f}, 0.55f, 21, {0.30f, 0.02f, 0.02f}, 14);
    TextMask lines(screenWidth, screenHeight);
    Rng keys(0x10AD);
    stampSafe(lines, fonts.typewriter, "the night is gathering...", 32.0f, 420.0f, 1.0f, &keys);
    // Drawn from the same generator as the line above, so the two stamps must keep their order.
    stampSafe(lines, fonts.typewriter, "LOADING", 26.0f, safeBottom - 30.0f, 9.0f, &keys);
    paintText(c, lines, {0.66f, 0.64f, 0.58f}, 0.25f, 22);
    return write(c, path, 3);
}

// difficulty must be 0, 1 or 2: it indexes the names, blurbs and accents without a check.
bool startScreen(const Fonts& fonts, int difficulty, const std::filesystem::path& path) {
    static const char* const names[3] = {"Normal", "Hard", "Extreme"};
    static const char* const blurbs[3] = {"It is slow. It is patient.", "It is quicker than you think.",
                                          "It will not stop. Do not look back."};
    // The colour of the chosen difficulty: cold moonlight, sodium amber, blood.
    const glm::vec3 accents[3] = {{0.62f, 0.74f, 0.86f}, {0.90f, 0.62f, 0.22f}, {0.86f, 0.10f, 0.08f}};
    Mood mood = nightMood;
    // Gives each difficulty its own forest and fog. Normal changes nothing else in the mood, Hard
    // only the fog, Extreme the horizon, fog and moon.
    mood.seed = 30 + difficulty;
    if (difficulty == 2) {
        mood.skyHorizon = {0.07f, 0.035f, 0.04f};
        mood.fog = {0.14f, 0.07f, 0.07f};
        mood.moonGlow = {0.50f, 0.30f, 0.28f};
    } else if (difficulty == 1) {
        mood.fog = {0.12f, 0.11f, 0.12f};
    }
    Canvas c = nightBackground(mood);
    const glm::vec3 paper{0.80f, 0.78f, 0.70f};
    const glm::vec3 dim{0.55f, 0.54f, 0.50f};
    const glm::vec3& accent = accents[difficulty];

    TextMask title(screenWidth, screenHeight);
    stampTitle(title, fonts, 200.0f, 110.0f);
    paintText(c, title, paper, 0.55f, 40 + difficulty, glm::vec3(0.30f, 0.02f, 0.02f) + accent * 0.05f, 14);

    // Shared by all the lines below the title, in the order they are stamped.
    Rng keys(0x57A7 + static_cast<std::uint64_t>(difficulty));
    TextMask chosen(screenWidth, screenHeight);
    stampSafe(chosen, fonts.typewriter, std::string("Difficulty: ") + names[difficulty], 40.0f, 290.0f, 1.0f, &keys);
    paintText(c, chosen, accent, 0.2f, 50, accent * 0.25f, 10);

    // "1 Normal   2 Hard   3 Extreme", the chosen one in its colour and the others dim.
    float em = 27.0f, gap = 60.0f;
    std::string parts[3];
    // Three options have two gaps between them.
    float widths[3], total = 2.0f * gap;
    for (int i = 0; i < 3; ++i) {
        parts[i] = std::to_string(i + 1) + "  " + names[i];
        widths[i] = TextMask::measure(fonts.typewriter, parts[i], em, 1.0f);
        total += widths[i];
    }
    // Too wide a row shrinks as a whole, gaps included: a total of 870 gives k = 0.8, so em 21.6
    // and gap 48. The widths are measured again because the tracking of 1 does not shrink with the
    // em.
    if (const float room = safeRight - safeLeft; total > room) {
        const float k = room / total;
        em *= k;
        gap *= k;
        total = 2.0f * gap;
        for (int i = 0; i < 3; ++i) total += widths[i] = TextMask::measure(fonts.typewriter, parts[i], em, 1.0f);
    }
    float x = screenWidth * 0.5f - total * 0.5f;
    for (int i = 0; i < 3; ++i) {
        // One mask per option, since paintText lays a whole mask in a single ink.
        TextMask option(screenWidth, screenHeight);
        option.stamp(fonts.typewriter, parts[i], em, x, 345.0f, 1.0f, &keys);
        paintText(c, option, i == difficulty ? accent : dim * 0.8f, 0.15f, 60 + i);
        x += widths[i] + gap;
    }
    TextMask hint(screenWidth, screenHeight);
    stampSafe(hint, fonts.typewriter, "press 1, 2 or 3 to change", 19.0f, 378.0f, 1.0f, &keys);
    stampSafe(hint, fonts.typewriter, blurbs[difficulty], 22.0f, 414.0f, 1.0f, &keys);
    paintText(c, hint, dim, 0.15f, 70);

    // These four lines share ink and wear, so one mask and one paint serve them all.
    TextMask story(screenWidth, screenHeight);
    stampSafe(story, fonts.typewriter, "Find the key in the ring of rocks. Switch on the power at the plant.", 21.0f,
              470.0f, 0.0f, &keys);
    stampSafe(story, fonts.typewriter, "Then get inside the house. Keep away from the Gloamer.", 21.0f, 500.0f, 0.0f,
              &keys);
    stampSafe(story, fonts.typewriter, "WASD move   Mouse look   Click pick up / use   Space jump", 17.0f, 544.0f, 0.0f,
              &keys);
    stampSafe(story, fonts.typewriter, "P pause   Tab options   Esc quit", 17.0f, 568.0f, 0.0f, &keys);
    paintText(c, story, paper * 0.9f, 0.1f, 80);

    TextMask enter(screenWidth, screenHeight);
    stampSafe(enter, fonts.typewriter, "Press ENTER to begin", 38.0f, safeBottom - 30.0f, 2.0f, &keys);
    paintText(c, enter, paper, 0.2f, 90, accent * 0.18f, 12);
    return write(c, path, 3);
}

bool endScreen(const Fonts& fonts, bool died, const std::filesystem::path& path) {
    Mood mood = nightMood;
    // The death glow sits high, behind the headline. The dawn glow is centred at row 600, below
    // the base of the far trees, so mainly its wide halo shows above the forest.
    if (died) {
        mood = {{0.020f, 0.004f, 0.006f}, {0.10f, 0.015f, 0.02f}, {0.16f, 0.03f, 0.03f}, {0.40f, 0.06f, 0.05f},
                512.0f, 260.0f, 90};
    } else {
        // First grey light of dawn behind the trees.
        mood = {{0.012f, 0.016f, 0.035f}, {0.20f, 0.13f, 0.12f}, {0.16f, 0.15f, 0.17f}, {0.45f, 0.36f, 0.28f},
                512.0f, 600.0f, 91};
    }
    Canvas c = nightBackground(mood);
    if (died) {
        // Long dark runs down the picture.
        Rng drip(0xD1ED);
        // Runs start at the top edge and fade evenly to nothing, so one 200 rows long is at half
        // strength at row 100. They go on before the text, which stays readable over them.
        for (int i = 0; i < 40; ++i) {
            const int x0 = drip.below(screenWidth), len = 60 + drip.below(420), w = 1 + drip.below(4);
            const float s = drip.uniform(0.2f, 0.55f);
            for (int y = 0; y < len; ++y)
                for (int k = 0; k < w; ++k)
                    c.blend(x0 + k, y, glm::vec3(0.12f, 0.0f, 0.0f), s * (1.0f - static_cast<float>(y) / len));
        }
    }
    TextMask head(screenWidth, screenHeight);
    // Used by the typewriter lines only; the blackletter headlines are stamped without a
    // generator.
    Rng keys(died ? 0xDEAD : 0xDA77);
    if (died) {
        stampSafe(head, fonts.title, "You did not", 120.0f, 300.0f, 2.0f);
        stampSafe(head, fonts.title, "survive", 150.0f, 440.0f, 2.0f);
        paintText(c, head, {0.62f, 0.05f, 0.04f}, 0.6f, 100, {0.25f, 0.0f, 0.0f}, 16);
    } else {
        stampSafe(head, fonts.title, "You survived", 120.0f, 300.0f, 2.0f);
        stampSafe(head, fonts.title, "the night", 120.0f, 420.0f, 2.0f);
        paintText(c, head, {0.86f, 0.80f, 0.66f}, 0.45f, 101, {0.22f, 0.14f, 0.05f}, 16);
    }
    TextMask lines(screenWidth, screenHeight);
    stampSafe(lines, fonts.typewriter,
              died ? "The Gloamer found you in the dark." : "The house is lit. The Gloamer keeps to the trees.", 26.0f,
              510.0f, 0.0f, &keys);
    stampSafe(lines, fonts.typewriter, "Enter to play again   Esc to quit", 24.0f, safeBottom - 30.0f, 4.0f, &keys);
    paintText(c, lines, {0.66f, 0.63f, 0.58f}, 0.2f, 110);
    return write(c, path, 3);
}

// Mostly clear, with torn horizontal bands, static and scan lines: laid over the view while the
// Gloamer is near.
bool distortionOverlay(const std::filesystem::path& path) {
    constexpr int size = 512;
    Canvas c(size, size);
    Rng rng(0xD157);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            // The noise runs 20 times faster down than across, which stretches it into horizontal
            // smears.
            const float smear = 0.5f + 0.5f * fbm3(u * 2.0f, v * 40.0f, 0.2f, 4, 0.5f, 7);
            float a = 0.10f * smooth(0.55f, 0.9f, smear);
            glm::vec3 col(0.10f, 0.0f, 0.01f);
            if (y % 3 == 0) a += 0.07f;
            const float speck = rng.uniform();
            // About 1.5% of the pixels become static. Their alpha of 0.2 to 0.5 beats the 0.17
            // that smear and scan line can reach together.
            if (speck > 0.985f) {
                a = std::max(a, 0.5f * rng.uniform(0.4f, 1.0f));
                col = glm::vec3(0.7f, 0.7f, 0.72f) * rng.uniform(0.3f, 1.0f);
            }
            c.set(x, y, glm::vec4(col, a));
        }
    // Torn bands: rows shifted sideways with a red and cyan fringe.
    for (int band = 0; band < 14; ++band) {
        const int y0 = rng.below(size), h = 2 + rng.below(18);
        const float strength = rng.uniform(0.25f, 0.6f);
        const int fringe = 3 + rng.below(10);
        for (int y = y0; y < std::min(size, y0 + h); ++y) {
            // 0 on the band's first row, rising to 1 in the middle: for h = 10, row 5 gives 1. The
            // band is thus strongest along its centre.
            const float edge = 1.0f - std::abs(2.0f * static_cast<float>(y - y0) / h - 1.0f);
            for (int x = 0; x < size; ++x) {
                // Depends on the column and band but not on the row, so a gap cuts through the
                // band's full height.
                const float tear = 0.5f + 0.5f * fbm3(static_cast<float>(x) * 0.02f, static_cast<float>(band), 0.5f, 3, 0.5f, 9);
                if (tear < 0.35f) continue;
                const bool red = ((x / fringe) % 2) == 0;
                const glm::vec3 col = red ? glm::vec3(0.55f, 0.02f, 0.03f) : glm::vec3(0.02f, 0.25f, 0.28f);
                const float a = strength * (0.6f + 0.4f * edge) * smooth(0.35f, 0.55f, tear);
                // A band replaces the colour but never lowers the alpha, so specks and earlier
                // bands under it keep their strength.
                c.set(x, y, glm::vec4(col, std::max(c.get(x, y).a, a)));
            }
        }
    }
    // Four channels, because the overlay needs its alpha; the full-window pictures are written
    // with three.
    return write(c, path, 4);
}

}  // namespace

// The bitmap font comes first, then both typefaces must load before any picture is painted. The
// chain stops at the first picture that fails, so those after it are not written.
bool generateHud(const std::filesystem::path& root) {
    if (!generateHudFont(root)) return false;
    Fonts fonts;
    if (!fonts.title.load(blackletterFontFile) || !fonts.typewriter.load(typewriterFontFile)) return false;
    const std::filesystem::path hud = root / "hud";
    return loadingScreen(fonts, hud / "screen_loading.png") && startScreen(fonts, 0, hud / "screen_normal.png") &&
           startScreen(fonts, 1, hud / "screen_hard.png") && startScreen(fonts, 2, hud / "screen_extreme.png") &&
           endScreen(fonts, true, hud / "died.png") && endScreen(fonts, false, hud / "survived.png") &&
           distortionOverlay(hud / "distorted.png");
}
