#pragma once
// Frame-time statistics for measured runs: how long frames really took, and how much CPU time
// the playing frame's own work used.
#include <cstddef>
#include <string>
#include <vector>

struct TimeSummary {
    std::size_t count = 0;
    double median = 0.0;  // mean of the two middle samples when the count is even
    double p95 = 0.0;     // nearest rank: the smallest sample with at least 95 % of samples at or below it
    double worst = 0.0;
};

// Summarises samples in seconds; all zero for no samples.
TimeSummary summarizeTimes(std::vector<double> seconds);

class FrameStats {
public:
    // Wall-clock seconds of one whole loop pass; `playing` when the pass ran the playing state.
    void addFrame(double realSeconds, bool playing) {
        frames_.push_back(realSeconds);
        if (playing) playingFrames_.push_back(realSeconds);
    }
    // CPU seconds of one playing frame's work (the main thread's own time).
    void addPlayingWork(double cpuSeconds) { playing_.push_back(cpuSeconds); }

    // Three console lines in milliseconds (every frame, playing frames, playing CPU work); all start
    // with "Frame statistics" because they hold real times.
    std::vector<std::string> reportLines() const;

private:
    std::vector<double> frames_;
    std::vector<double> playingFrames_;
    std::vector<double> playing_;
};
