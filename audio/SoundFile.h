#pragma once
// Decoding a whole sound file into memory as interleaved 16-bit samples (libsndfile).
#include <cstdint>
#include <string>
#include <vector>

struct SoundFile {
    std::vector<std::int16_t> samples;  // interleaved, frames × channels
    std::int64_t frames = 0;
    int channels = 0;         // channels held in samples (1 or 2 after loading)
    int fileChannels = 0;     // channels of the file itself
    int sampleRate = 0;
    std::vector<int> channelMap;  // libsndfile's SF_CHANNEL_MAP_* per file channel, empty when unknown
};

// Messages a loader prints while reading a file.
struct SoundFileTexts {
    // Printed + path when the file cannot be opened, followed by "Error: " + libsndfile's reason.
    std::string openFailure;
    // Appended to the short-read warning (e.g. " for " + path); empty for the plain warning.
    std::string shortReadSuffix;
};

// Opens path and reads every sample; a short read keeps the zero-filled tail and warns. A stream
// whose length libsndfile cannot tell (a cut-off Ogg file) is read to its end, with a warning.
// Files with more than two channels are mixed down to stereo so they play at their own speed.
// Returns false (after printing the two failure lines on standard error) when the file cannot be opened.
bool readSoundFile(const std::string& path, const SoundFileTexts& texts, SoundFile& out);

// Mixes interleaved samples of more than two channels down to stereo. map gives libsndfile's
// position per channel; when it is empty the Ogg Vorbis channel order is assumed.
std::vector<std::int16_t> mixDownToStereo(const std::vector<std::int16_t>& samples, int channels,
                                          const std::vector<int>& map);
