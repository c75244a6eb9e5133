/*
 * Reduces lists of frame times to a count, median, 95th percentile and worst value, and formats
 * them in milliseconds.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Takes its own copy, so sorting leaves the caller's samples in recorded order.
TimeSummary summarizeTimes(std::vector<double> seconds) {
    TimeSummary s;
    s.count = seconds.size();
    // The indexing below needs at least one sample: with none, rank - 1 would wrap around.
    if (seconds.empty()) return s;
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    s.median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0;
    // Integer arithmetic for the rank: ceil(0.95 n) without floating-point surprises.
    const std::size_t rank = (95 * n + 99) / 100;
    // Ranks count from 1: 20 samples give (1900 + 99) / 100 = 19, so index 18; one sample gives
    // rank 1, index 0.
    s.p95 = seconds[rank - 1];
    s.worst = seconds.back();
    return s;
}

namespace {
std::string describe(const char* what, const TimeSummary& s) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer,
                  "Frame statistics (%s): %zu frames, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms",
                  what, s.count, s.median * 1000.0, s.p95 * 1000.0, s.worst * 1000.0);
    return buffer;
}
}  // namespace

std::vector<std::string> FrameStats::reportLines() const {
    return {describe("real time", summarizeTimes(frames_)),
            describe("playing frame real time", summarizeTimes(playingFrames_)),
            describe("playing frame CPU", summarizeTimes(playing_))};
}
