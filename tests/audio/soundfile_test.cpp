#include "audio/SoundFile.h"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

TEST(SoundMixDown, SurroundPositionsLandOnTheirSide) {
    // One frame per case: a single loud channel, the rest silent.
    struct Case {
        int channels;
        std::vector<int> map;
        int loudChannel;
        bool left;
        bool right;
    };
    const std::vector<Case> cases = {
        {6, {}, 0, true, false},  // Vorbis 5.1: front left
        {6, {}, 1, true, true},   // centre
        {6, {}, 2, false, true},  // front right
        {6, {}, 4, false, true},  // rear right
        {6, {}, 5, false, false}, // LFE is left out
        {3, {}, 2, false, true},  // Vorbis 3.0: L C R
        // A map from the file wins over the Vorbis order (WAV order: FL FR FC LFE BL BR).
        {6,
         {SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT, SF_CHANNEL_MAP_FRONT_CENTER, SF_CHANNEL_MAP_LFE,
          SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT},
         1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, loud " + std::to_string(c.loudChannel));
        std::vector<std::int16_t> frame(std::size_t(c.channels), 0);
        frame[std::size_t(c.loudChannel)] = 20000;
        const auto stereo = mixDownToStereo(frame, c.channels, c.map);
        ASSERT_EQ(stereo.size(), 2u);
        EXPECT_EQ(stereo[0] > 0, c.left);
        EXPECT_EQ(stereo[1] > 0, c.right);
    }
    // Every channel at full scale does not clip.
    const std::vector<std::int16_t> full(6, 32767);
    const auto stereo = mixDownToStereo(full, 6, {});
    EXPECT_LE(stereo[0], 32767);
    EXPECT_GT(stereo[0], 30000);
}

} // namespace
