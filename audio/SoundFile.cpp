/*
 * Decodes a whole file through libsndfile into 16-bit samples and leaves at most two channels.
 * readSoundFile opens the file, reads it in one call or block by block depending on the reported
 * length, and hands anything above stereo to mixDownToStereo. The mix turns each channel's speaker
 * position into left and right weights with panOf, and takes the positions from vorbisOrder when
 * the file's own map does not fit.
 */
#include "audio/SoundFile.h"

#include "core/Console.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Largest sound decoded into memory: 2^28 samples (512 MiB of 16-bit data), far above any game sound.
constexpr std::int64_t maxSamples = std::int64_t(1) << 28;

// Left and right weights of one speaker position in the stereo mix.
struct Pan {
    float left;
    float right;
};

// The weight half is 1/√2, about -3 dB: a centre channel sent to both sides keeps its power, as
// 0.7071² + 0.7071² = 1. Side and rear channels reach their own side alone at that weight.
// Positions not listed, such as centre and rear centre, take the default and go to both sides.
Pan panOf(int position) {
    constexpr float half = 0.70710678f;
    switch (position) {
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
        return {1.0f, 0.0f};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
        return {0.0f, 1.0f};
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT:
        return {half, 0.0f};
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT:
        return {0.0f, half};
    // The low-frequency channel is left out of a stereo mix, as home players do.
    case SF_CHANNEL_MAP_LFE:
        return {0.0f, 0.0f};
    default:
        return {half, half};
    }
}

// Speaker positions of the Ogg Vorbis channel orders for 3 to 8 channels.
std::vector<int> vorbisOrder(int channels) {
    switch (channels) {
    case 3: return {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_CENTER, SF_CHANNEL_MAP_RIGHT};
    case 4: return {SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_RIGHT, SF_CHANNEL_MAP_REAR_LEFT,
                    SF_CHANNEL_MAP_REAR_RIGHT};
    case 5: return {SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_CENTER, SF_CHANNEL_MAP_FRONT_RIGHT,
                    SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT};
    case 6: return {SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_CENTER, SF_CHANNEL_MAP_FRONT_RIGHT,
                    SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT, SF_CHANNEL_MAP_LFE};
    case 7: return {SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_CENTER, SF_CHANNEL_MAP_FRONT_RIGHT,
                    SF_CHANNEL_MAP_SIDE_LEFT, SF_CHANNEL_MAP_SIDE_RIGHT, SF_CHANNEL_MAP_REAR_CENTER,
                    SF_CHANNEL_MAP_LFE};
    case 8: return {SF_CHANNEL_MAP_FRONT_LEFT, SF_CHANNEL_MAP_FRONT_CENTER, SF_CHANNEL_MAP_FRONT_RIGHT,
                    SF_CHANNEL_MAP_SIDE_LEFT, SF_CHANNEL_MAP_SIDE_RIGHT, SF_CHANNEL_MAP_REAR_LEFT,
                    SF_CHANNEL_MAP_REAR_RIGHT, SF_CHANNEL_MAP_LFE};
    // With every channel at the centre, both outputs carry the same average. The max keeps a
    // negative count from turning into a huge size.
    default: return std::vector<int>(std::size_t(std::max(channels, 0)), SF_CHANNEL_MAP_CENTER);
    }
}

} // namespace

std::vector<std::int16_t> mixDownToStereo(const std::vector<std::int16_t>& samples, int channels,
                                          const std::vector<int>& map) {
    // A map is used only with one entry per channel, because the mixing loop below indexes pans by
    // channel number.
    const std::vector<int> positions = map.size() == std::size_t(channels) ? map : vorbisOrder(channels);
    std::vector<Pan> pans;
    // Six channels in Vorbis order give the left side 1 + 0.7071 (centre) + 0.7071 (rear left) =
    // 2.414, so the scale is about 0.414. A side that no channel reaches gets scale 0 and stays
    // silent instead of dividing by zero.
    float leftSum = 0.0f;
    float rightSum = 0.0f;
    for (int position : positions) {
        pans.push_back(panOf(position));
        leftSum += pans.back().left;
        rightSum += pans.back().right;
    }
    // Dividing by the summed weights keeps a full-scale mix of every channel from clipping.
    const float leftScale = leftSum > 0.0f ? 1.0f / leftSum : 0.0f;
    const float rightScale = rightSum > 0.0f ? 1.0f / rightSum : 0.0f;

    // channels must be above zero here; samples beyond the last whole frame are dropped.
    const std::size_t frames = samples.size() / std::size_t(channels);
    std::vector<std::int16_t> stereo(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        float left = 0.0f;
        float right = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const float s = samples[f * std::size_t(channels) + std::size_t(c)];
            left += s * pans[std::size_t(c)].left;
            right += s * pans[std::size_t(c)].right;
        }
        // The clamp comes before the conversion because float rounding can carry a full-scale sum
        // slightly past the 16-bit range.
        stereo[2 * f] = std::int16_t(std::lround(std::clamp(left * leftScale, -32768.0f, 32767.0f)));
        stereo[2 * f + 1] = std::int16_t(std::lround(std::clamp(right * rightScale, -32768.0f, 32767.0f)));
    }
    return stereo;
}

// out is written only at the end, so a failed open leaves it as it was. A short read still returns
// true.
bool readSoundFile(const std::string& path, const SoundFileTexts& texts, SoundFile& out) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        logErr(texts.openFailure + path);
        // No handle exists after a failed open, so the reason is asked for with a null one.
        logErr(std::string("Error: ") + sf_strerror(nullptr));
        return false;
    }
    std::vector<std::int16_t> samples;
    // Dividing the limit avoids overflow in frames × channels when the reported count is enormous.
    // For stereo the limit is 2^27 frames.
    if (info.frames >= 0 && info.frames <= maxSamples / info.channels) {
        const std::int64_t total = info.frames * info.channels;
        samples.assign(std::size_t(total), 0);
        const sf_count_t read = sf_read_short(file, samples.data(), total);
        if (read < total) {
            logErr("Warning: Only read " + std::to_string(read) + " of " + std::to_string(total) + " samples" +
                   texts.shortReadSuffix);
        }
    } else {
        // A cut-off Ogg stream has no last page to tell its length (libsndfile reports the largest count):
        // read block by block to the end instead of allocating that count.
        const std::size_t block = 4096 * std::size_t(info.channels);
        sf_count_t read = 0;
        do {
            // Grow by one block, read into it, then cut back to what arrived. In stereo a block is
            // 8192 samples, so a read of 5000 leaves the buffer 5000 longer; zero or an error
            // removes the block and ends the loop.
            samples.resize(samples.size() + block);
            read = sf_read_short(file, samples.data() + samples.size() - block, sf_count_t(block));
            samples.resize(samples.size() - block + std::size_t(std::max<sf_count_t>(read, 0)));
        } while (read > 0 && std::int64_t(samples.size()) < maxSamples);
        samples.resize(samples.size() - samples.size() % std::size_t(info.channels));
        info.frames = sf_count_t(samples.size() / std::size_t(info.channels));
        logErr("Warning: Only read " + std::to_string(samples.size()) + " samples" + texts.shortReadSuffix +
               " (length unknown)");
    }
    std::vector<int> map(std::size_t(info.channels), 0);
    // The command takes the buffer size in bytes. When the file has no map, the empty vector makes
    // the mix assume the Vorbis order. The query needs the open handle, so it comes before
    // sf_close.
    if (info.channels > 2 &&
        !sf_command(file, SFC_GET_CHANNEL_MAP_INFO, map.data(), int(map.size() * sizeof(int)))) {
        map.clear();
    }
    sf_close(file);

    out.frames = info.frames;
    out.fileChannels = info.channels;
    out.sampleRate = info.samplerate;
    out.channelMap = info.channels > 2 ? map : std::vector<int>{};
    if (info.channels > 2) {
        out.samples = mixDownToStereo(samples, info.channels, out.channelMap);
        out.channels = 2;
    } else {
        out.samples = std::move(samples);
        out.channels = info.channels;
    }
    return true;
}
