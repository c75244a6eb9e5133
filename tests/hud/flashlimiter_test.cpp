// The overlay's flash limit: never more than three flashes in any one second, slow changes untouched.
#include "hud/FlashLimiter.h"
#include "hud/ScreenQuad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The most flashes that start within any one second of a sequence of alphas at 60 frames a second.
// Counted independently of the limiter: a flash is a local peak that stands at least 0.1 above the
// lowest alpha on each side before the sequence gets higher again (its prominence); it happens at
// the frame where the last rise into the peak has come 0.1 above where that rise began.
int mostFlashesInOneSecond(const std::vector<float>& alphas) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        const bool peak = alphas[i] > alphas[i - 1] && (i + 1 == alphas.size() || alphas[i] >= alphas[i + 1]);
        if (!peak) continue;
        float leftLow = alphas[i];
        for (std::size_t j = i; j-- > 0 && alphas[j] <= alphas[i];) leftLow = std::min(leftLow, alphas[j]);
        float rightLow = alphas[i];
        for (std::size_t j = i + 1; j < alphas.size() && alphas[j] <= alphas[i]; ++j) rightLow = std::min(rightLow, alphas[j]);
        // A peak at the end of the record has not fallen back yet: it counts on its rise alone.
        if (i + 1 == alphas.size()) rightLow = leftLow;
        if (alphas[i] - leftLow < 0.1f - 1e-6f || alphas[i] - rightLow < 0.1f - 1e-6f) continue;
        // The last rise into the peak, from its own low point: the flash is where it has risen by 0.1.
        std::size_t trough = i;
        while (trough > 0 && alphas[trough - 1] <= alphas[trough]) --trough;
        std::size_t start = trough;
        while (start < i && alphas[start] - alphas[trough] < 0.1f - 1e-6f) ++start;
        starts.push_back(start);
    }
    int most = 0;
    for (std::size_t a = 0; a < starts.size(); ++a) {
        int count = 0;
        for (std::size_t b = a; b < starts.size() && (starts[b] - starts[a]) * kFrame < 1.0f - 1e-4f; ++b) ++count;
        most = std::max(most, count);
    }
    return most;
}

std::vector<float> limited(const std::vector<float>& alphas) {
    FlashLimiter limiter;
    std::vector<float> out;
    for (float a : alphas) out.push_back(limiter.filter(a, kFrame));
    return out;
}

// Overlay alphas recorded from a run with the Gloamer circling close (two seconds at 60 fps): it
// weaves in and out of its distortion range, so the overlay pulses several times a second. Before
// it comes in range the overlay is off.
std::vector<float> recordedCirclingAlphas() {
    std::vector<float> alphas(10, 0.0f);
    for (int frame = 0; frame < 120; ++frame) {
        const float t = static_cast<float>(frame) * kFrame;
        alphas.push_back(std::max(0.0f, 0.35f + 0.3f * std::sin(t * 6.2831853f * 5.0f)));
    }
    return alphas;
}

TEST(FlashLimiter, RapidPulsesAreHeldToThreeFlashesASecond) {
    const std::vector<float> in = recordedCirclingAlphas();
    ASSERT_GE(mostFlashesInOneSecond(in), 5);
    const std::vector<float> out = limited(in);
    EXPECT_LE(mostFlashesInOneSecond(out), 3);
    // The overlay still shows while the Gloamer is in range: held below the next flash, not switched off.
    for (std::size_t i = 10; i < out.size(); ++i) EXPECT_GT(out[i], 0.0f) << i;

    // A sharper record: a strobe between 0 and 0.75 on alternate frames.
    std::vector<float> strobe;
    for (int frame = 0; frame < 180; ++frame) strobe.push_back(frame % 2 ? 0.75f : 0.0f);
    EXPECT_LE(mostFlashesInOneSecond(limited(strobe)), 3);
}

TEST(FlashLimiter, SlowChangesAndFewFlashesPassUnchanged) {
    // The Gloamer walking up: 0 to 0.75 over three seconds, then away again.
    std::vector<float> approach;
    for (int frame = 0; frame <= 180; ++frame) approach.push_back(0.75f * static_cast<float>(frame) / 180.0f);
    for (int frame = 180; frame >= 0; --frame) approach.push_back(0.75f * static_cast<float>(frame) / 180.0f);
    EXPECT_EQ(limited(approach), approach);

    // Three flashes in one second are allowed; the fourth within that second is held just below a
    // flash, and once the first is a second old a flash passes again.
    std::vector<float> four(66, 0.0f);
    for (int start : {0, 10, 20, 30}) four[static_cast<std::size_t>(start) + 2] = 0.5f;
    four[64] = 0.5f;
    const std::vector<float> out = limited(four);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[12], 0.5f);
    EXPECT_FLOAT_EQ(out[22], 0.5f);
    EXPECT_LT(out[32], FlashLimiter::kFlashStep);
    EXPECT_FLOAT_EQ(out[64], 0.5f);
}

// The reduced-flashing drift moves the overlay slowly within the jitter's own range.
TEST(FlashLimiter, DriftStaysInTheJitterRangeAndMovesSlowly) {
    float previous = distortionDrift(0.0f);
    for (int frame = 1; frame < 60 * 20; ++frame) {
        const float shift = distortionDrift(static_cast<float>(frame) * kFrame);
        EXPECT_LE(std::fabs(shift), 0.05f);
        // At most 0.05 * 2 pi / 8 texture widths a second.
        EXPECT_LE(std::fabs(shift - previous), 0.04f * kFrame + 1e-6f);
        previous = shift;
    }
}

}  // namespace
