// A long random session of the real game (tests/support/SoakScript.h): it must end normally, with no
// sanitizer report in a sanitizer build, and its resident memory must stay flat once the first
// minute of game time is over. Frames advance a fixed 0.05 s (physics still steps at 1/60 s, three
// steps a frame): a random session spends long stretches with culling off or the whole map in the
// orbit camera's view, which software GL draws slowly, and game time is what the session is about.
//   VG_SOAK_SEED     the session's seed (default 7, the play-throughs' seed, on whose landscape the
//                    walk to the three objectives is known to reach them); a failing seed plays the
//                    same session again
//   VG_SOAK_SECONDS  seconds of play between the start and the finish (default 150)
#include "app/RunScript.h"
#include "support/GameProcess.h"
#include "support/SoakScript.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#define VG_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VG_SANITIZED 1
#endif
#endif

namespace {

// Growth of resident memory allowed after the first minute (bytes): how far the peak of the rest of
// the random play may rise above the peak of the first minute. Caches that fill once (the software
// renderer's buffers, shader variants, the allocator's arenas) reach their size in the first minute,
// whose tour goes through the heaviest views. Resident memory still moves afterwards: single steps
// of up to about 35 MiB that then stay flat or go back (the GL driver's buffers and compiled shader
// variants for some rarer view, seen in a CI run under load), so the peaks are compared, with room for
// one such step. A leak of 32 KiB a frame (a 90 x 90 texture uploaded anew each frame) over the
// 2000-odd frames after the minute crosses it.
constexpr long kGrowthLimit = 64L * 1024 * 1024;

// Another seed lays out another forest, where the walk to the key may miss it: then the session
// ends without the end screen, which only the default seed is held to.
constexpr std::uint32_t kDefaultSeed = 7;

long residentBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) * 1024;
    }
    return -1;
}

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

struct MemorySamples {
    // Resident bytes at each sample, and the sample index at which each capture line had appeared.
    std::vector<long> resident;
    long atMinute = -1;
    long atPlayed = -1;
    // The first sample after the game ended (death or survival), when that came before the end of play.
    long atGameEnd = -1;
};

std::string mib(long bytes) {
    std::ostringstream os;
    os.precision(1);
    os << std::fixed << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MiB";
    return os.str();
}

TEST(Soak, RandomSessionOverEveryKeyEndsCleanlyWithFlatMemory) {
    const auto seed = static_cast<std::uint32_t>(std::stoul(envOr("VG_SOAK_SEED", std::to_string(kDefaultSeed))));
    const double playing = std::stod(envOr("VG_SOAK_SECONDS", "150"));
    const std::filesystem::path folder = testOutputDir() / "soak";
    const std::filesystem::path scriptPath = testOutputDir() / "soak_script.txt";
    std::filesystem::create_directories(testOutputDir());
    const std::string script = soakScript(seed, playing);
    std::ofstream(scriptPath) << script;
    {
        std::istringstream in(script);
        ASSERT_EQ(parseRunScript(in, "soak").error, "") << "the generator writes only what the game reads";
    }

    MemorySamples samples;
    const std::string minuteLine = "Captured frame " + (folder / "frame_minute").string() + ".ppm";
    const std::string playedLine = "Captured frame " + (folder / "frame_played").string() + ".ppm";
    auto watch = [&](pid_t pid) {
        const long bytes = residentBytes(pid);
        if (bytes < 0) return;
        samples.resident.push_back(bytes);
        if (samples.atPlayed >= 0) return;
        const std::string out = slurpFile(folder / "stdout.txt");
        const long index = static_cast<long>(samples.resident.size()) - 1;
        if (samples.atMinute < 0 && out.find(minuteLine) != std::string::npos) samples.atMinute = index;
        const auto endAt = out.find("Background music stopped due to");
        const auto playedAt = out.find(playedLine);
        if (samples.atGameEnd < 0 && endAt != std::string::npos && (playedAt == std::string::npos || endAt < playedAt))
            samples.atGameEnd = index;
        if (playedAt != std::string::npos) samples.atPlayed = index;
    };
    GameProcess r = runGameProcessWatched(folder,
                                          "--seed " + std::to_string(seed) + " --fixed_dt 0.05 --script '" +
                                              scriptPath.string() + "' --window_size 160x160 --filename '" +
                                              (folder / "frame").string() + "'",
                                          watch, std::chrono::milliseconds(250));

    {
        // The series itself, for a look when the figure moves: sample (4 a second), resident MiB.
        std::ofstream series(folder / "resident.tsv");
        for (std::size_t i = 0; i < samples.resident.size(); ++i)
            series << i << '\t' << static_cast<double>(samples.resident[i]) / (1024.0 * 1024.0) << '\n';
    }
    const std::string err = slurpFile(folder / "stderr.txt");
    ASSERT_EQ(r.status, 0) << "seed " << seed << "; script " << scriptPath << "\n" << err.substr(0, 20000);
    for (const char* report : {"Sanitizer", "runtime error:"})
        EXPECT_EQ(err.find(report), std::string::npos) << report << "\n" << err.substr(0, 20000);
    EXPECT_EQ(missingInOrder(r.out, {"Loading complete! Show start screen.", "Game start jumpscare triggered!",
                                     "Display: fullscreen 1920x1080", "Display: windowed 160x160", minuteLine,
                                     playedLine}),
              "");
    const bool survived = hasLine(r.out, "Background music stopped due to survival");
    const bool died = hasLine(r.out, "Background music stopped due to death");
    if (seed == kDefaultSeed) {
        EXPECT_TRUE(survived || died) << "the session reaches the end screen";
        EXPECT_TRUE(hasLine(r.out, "Play again: new world from run seed " + std::to_string(kDefaultSeed + 1)))
            << "Enter on the end screen builds the next world";
    }
    EXPECT_EQ(r.out.back(), "Audio system was cleaned up.");

    // A session whose end came fast (a Gloamer's catch leaves only the end screen to draw) can
    // close within one sampling period of the last capture.
    if (samples.atPlayed < 0 && hasLine(r.out, playedLine))
        samples.atPlayed = static_cast<long>(samples.resident.size()) - 1;
    ASSERT_GE(samples.atMinute, 0);
    ASSERT_GT(samples.atPlayed, samples.atMinute);
    // The random play ends with the played capture, or earlier with the Gloamer's catch: the end
    // screen's first drawing is no growth of the play's. The sample before the line was seen.
    long playEnd = samples.atPlayed;
    if (samples.atGameEnd >= 0) playEnd = std::max(samples.atMinute, samples.atGameEnd - 1);
    const long atMinute = samples.resident[static_cast<std::size_t>(samples.atMinute)];
    const auto played = samples.resident.begin() + playEnd;
    const long peakAfter = *std::max_element(samples.resident.begin() + samples.atMinute, played + 1);
    const long firstPeak = *std::max_element(samples.resident.begin(), samples.resident.begin() + samples.atMinute + 1);
    std::cout << "Soak seed " << seed << ": " << (died ? "caught by the Gloamer" : survived ? "survived" : "no end screen") << "; "
              << samples.resident.size() << " samples; resident memory "
              << mib(samples.resident.front()) << " at the first sample, peak " << mib(firstPeak)
              << " in the first minute, " << mib(atMinute) << " at 60 s, peak " << mib(peakAfter)
              << " until the end of play (" << (playEnd - samples.atMinute) / 4.0 << " s of real time after the minute), "
              << mib(*played) << " at its end; growth after the first minute "
              << mib(std::max(0L, peakAfter - firstPeak)) << " above the first minute's peak (limit " << mib(kGrowthLimit)
              << ")" << std::endl;
#ifdef VG_SANITIZED
    // The sanitizer keeps freed memory in quarantine: resident size says nothing about leaks there
    // (LeakSanitizer checks those at exit).
    std::cout << "Sanitizer build: memory growth not judged" << std::endl;
#else
    EXPECT_LT(peakAfter - firstPeak, kGrowthLimit) << "resident memory grew after the first minute";
#endif
}

}  // namespace
