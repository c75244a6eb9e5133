// Time of the audio step of start-up: device, every sound decoded and uploaded, music started.
#include "core/AssetPaths.h"
#include "core/Console.h"
#include "audio/AudioManager.h"
#include "audio/AudioSetup.h"
#include "audio/SoundFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Set-up shared by both benchmarks for as long as the object lives. Console lines go into string
// buffers, which keeps them out of the benchmark's report. The destructor withdraws the pointers
// before the buffers are destroyed.
struct Quiet {
    std::ostringstream out, err;
    Quiet() {
        // The final 0 keeps a driver already chosen in the environment; otherwise OpenAL Soft's
        // null driver is used, which needs no sound device.
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::filesystem::current_path(VG_SOURCE_DIR);
        setConsoleStreams(&out, &err);
    }
    ~Quiet() { setConsoleStreams(nullptr, nullptr); }
};

void BM_AudioSetupStep(benchmark::State& state) {
    Quiet quiet;
    for (auto _ : state) {
        bool loaded = false;
        std::unique_ptr<AudioManager> audio = initAudio(loaded);
        if (!loaded) state.SkipWithError("audio set-up failed");
        // The release runs with the clock stopped, so only initAudio is measured, yet each pass
        // still starts without a manager left from the previous one.
        state.PauseTiming();
        releaseAudio(audio);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AudioSetupStep)->Unit(benchmark::kMillisecond)->Iterations(10);

// Decoding alone, per file, to see where the set-up time goes.
void BM_DecodeSound(benchmark::State& state, const char* name) {
    Quiet quiet;
    const std::string path = resourcePath(name);
    for (auto _ : state) {
        SoundFile sound;
        if (!readSoundFile(path, {"", ""}, sound)) state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(sound.samples.data());
    }
}
BENCHMARK_CAPTURE(BM_DecodeSound, ambient, "audio/ambient_background.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeSound, drone, "audio/distorted_sound.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeSound, start_stinger, "audio/jumpscares/start.ogg")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
