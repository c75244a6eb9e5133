#pragma once
// Small synthesis toolkit for the game's sounds: stereo float buffers, oscillators, filters,
// envelopes, distortion, loop seams, normalisation and Ogg Vorbis output through libsndfile.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

namespace synth {

constexpr double pi = 3.14159265358979323846;

// Interleaving-free stereo buffer of float samples in [-1, 1].
struct Stereo {
    int rate = 44100;
    std::vector<float> left;
    std::vector<float> right;

    Stereo(int sampleRate, double seconds);
    std::size_t frames() const { return left.size(); }
    double seconds() const { return double(frames()) / rate; }
    // Adds a mono signal at frame offset, panned by pan in [-1 (left), 1 (right)] with equal power.
    void mix(const std::vector<float>& mono, std::size_t offset, float gain, float pan);
};

// Deterministic noise source for one sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : rng(seed) {}
    float white() { return dist(rng); }
    float uniform(float lo, float hi) { return lo + (hi - lo) * 0.5f * (dist(rng) + 1.0f); }
    std::vector<float> whiteBlock(std::size_t n);

private:
    std::mt19937 rng;
    std::uniform_real_distribution<float> dist{-1.0f, 1.0f};
};

// RBJ biquad filter; coefficients may be changed per sample for sweeps.
class Biquad {
public:
    void lowpass(double rate, double freq, double q);
    void highpass(double rate, double freq, double q);
    void bandpass(double rate, double freq, double q);
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sine oscillator whose frequency (Hz) is read per sample from freq(t seconds).
std::vector<float> sweepSine(int rate, double seconds, const std::function<double(double)>& freq);
// Band-limited-enough sawtooth (sum of the first harmonics under Nyquist) with a per-sample frequency.
std::vector<float> sweepSaw(int rate, double seconds, const std::function<double(double)>& freq, int harmonics);

// Exponential decay envelope: instant attack (attack seconds, linear), then e^(-t/decay).
std::vector<float> attackDecay(int rate, double seconds, double attack, double decay);
// Multiplies a by b sample by sample (b shorter: the rest of a becomes 0).
void multiply(std::vector<float>& a, const std::vector<float>& b);
// Soft clipping with the given drive (tanh).
void drive(std::vector<float>& x, float amount);
void drive(Stereo& s, float amount);

// Makes the last fadeSeconds of s fade into its start and cuts them off, so s loops without a seam.
void makeLoop(Stereo& s, double fadeSeconds);
// Scales both channels so the larger peak equals peak; returns the factor.
float normalise(Stereo& s, float peak);
// Root mean square over both channels.
float rms(const Stereo& s);
// A short fade at both ends (milliseconds) against clicks at the start and end of one-shot sounds.
void fadeEdges(Stereo& s, double inMs, double outMs);

// Folds both channels into their average, left and right alike (a sound the game places in the world).
void foldToMono(Stereo& s);
// Scales both channels so their RMS equals level; returns the factor.
float scaleToRms(Stereo& s, float level);

// Writes s as Ogg Vorbis at the given quality in [0, 1]; returns false and prints the reason on failure.
// With channels 1 only the left channel is written (fold it to mono first).
bool writeOgg(const std::filesystem::path& path, const Stereo& s, double quality, int channels = 2);
// The largest absolute sample of a sound file as decoded (0 when it cannot be read).
float readPeak(const std::filesystem::path& path);

} // namespace synth
