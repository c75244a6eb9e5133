/*
 * Checks the timing summary on hand-made samples, then the text lines FrameStats builds from it.
 * Samples go in as seconds and the report shows milliseconds.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

namespace {

// Gives the values n down to 1, so the k-th smallest is simply k.
std::vector<double> ramp(int n) {
    std::vector<double> v;
    // Descending on purpose: the summary must sort.
    for (int i = n; i >= 1; --i) v.push_back(i);
    return v;
}

TEST(FrameStats, SummarizesMedianPercentileAndWorst) {
    struct Case {
        std::vector<double> samples;
        double median, p95, worst;
    };
    // An even count takes the mean of the two middle samples: 1, 2, 3, 4 gives 2.5. The
    // percentile's rank is rounded up: 95 % of 3 is 2.85, so the third smallest.
    const std::vector<Case> cases = {
        {{0.02}, 0.02, 0.02, 0.02},
        {{3, 1, 2}, 2, 3, 3},
        {{4, 1, 3, 2}, 2.5, 4, 4},
        // Nearest rank: 95 % of 20 is 19 samples, so the 19th smallest.
        {ramp(20), 10.5, 19, 20},
        {ramp(100), 50.5, 95, 100},
        // One stall among steady frames shows as the worst, not in the median or the 95th percentile.
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 50}, 1, 1, 50},
    };
    for (const auto& c : cases) {
        TimeSummary s = summarizeTimes(c.samples);
        EXPECT_EQ(s.count, c.samples.size());
        EXPECT_DOUBLE_EQ(s.median, c.median) << c.samples.size();
        EXPECT_DOUBLE_EQ(s.p95, c.p95) << c.samples.size();
        EXPECT_DOUBLE_EQ(s.worst, c.worst) << c.samples.size();
    }
    // With no samples there is nothing to index, and the summary must come back as zeros.
    TimeSummary none = summarizeTimes({});
    EXPECT_EQ(none.count, 0u);
    EXPECT_EQ(none.worst, 0.0);
}

TEST(FrameStats, ReportsEverySeriesInMilliseconds) {
    FrameStats stats;
    stats.addFrame(0.010, false);
    // The flag marks a playing frame, which counts in both real-time series: the first takes all
    // three frames, the second only 20 and 30 ms, with median 25.
    stats.addFrame(0.020, true);
    stats.addFrame(0.030, true);
    // CPU work is a series of its own: 4 and 6 ms give the median 5.
    stats.addPlayingWork(0.004);
    stats.addPlayingWork(0.006);
    const std::vector<std::string> expected = {
        "Frame statistics (real time): 3 frames, median 20.00 ms, 95th percentile 30.00 ms, worst 30.00 ms",
        "Frame statistics (playing frame real time): 2 frames, median 25.00 ms, 95th percentile 30.00 ms, worst "
        "30.00 ms",
        "Frame statistics (playing frame CPU): 2 frames, median 5.00 ms, 95th percentile 6.00 ms, worst 6.00 ms",
    };
    EXPECT_EQ(stats.reportLines(), expected);
}

}  // namespace
