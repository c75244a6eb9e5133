/*
 * Builds sounds as float samples and carries them through to an Ogg Vorbis file. Oscillators and
 * envelopes return mono vectors, multiply shapes one by the other, Biquad filters sample by
 * sample, and mix adds a mono signal into a Stereo buffer. The later helpers change that buffer in
 * place, so their order matters: normalise and scaleToRms each replace the level the other set,
 * and a step that alters samples afterwards shifts it again. Left and right must stay equally
 * long, because frames() reads left alone.
 */
#include "Synth.h"
#include "WriteFailures.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {

// right takes its length from left, which works because left is declared before it in the struct.
// A fractional last frame is dropped.
Stereo::Stereo(int sampleRate, double seconds)
    : rate(sampleRate), left(std::size_t(seconds * sampleRate), 0.0f), right(left.size(), 0.0f) {}

void Stereo::mix(const std::vector<float>& mono, std::size_t offset, float gain, float pan) {
    // Maps pan -1..1 to 0..90 degrees, so the squared gains add up to gain squared. Pan 0 gives 45
    // degrees and about 0.707 of gain per side. Samples past the end of the buffer are dropped.
    const double angle = (double(pan) + 1.0) * pi / 4.0;
    const float gl = gain * float(std::cos(angle));
    const float gr = gain * float(std::sin(angle));
    for (std::size_t i = 0; i < mono.size() && offset + i < frames(); ++i) {
        left[offset + i] += mono[i] * gl;
        right[offset + i] += mono[i] * gr;
    }
}

std::vector<float> Noise::whiteBlock(std::size_t n) {
    std::vector<float> out(n);
    // Shares one generator with white() and uniform(), so adding or reordering calls changes the
    // values drawn later from the same seed.
    for (float& v : out) v = white();
    return out;
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    // Dividing by a0 here spares process() the division. The sample history is left alone, so a
    // sweep can change coefficients mid-signal.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double rate, double freq, double q) {
    // The clamp keeps the cutoff below half the sample rate, where the formulas break down; at
    // 44100 Hz the ceiling is 19845 Hz.
    const double w = 2.0 * pi * std::clamp(freq, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double rate, double freq, double q) {
    const double w = 2.0 * pi * std::clamp(freq, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double rate, double freq, double q) {
    const double w = 2.0 * pi * std::clamp(freq, 10.0, rate * 0.45) / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // Constant 0 dB peak gain.
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return float(y);
}

std::vector<float> sweepSine(int rate, double seconds, const std::function<double(double)>& freq) {
    std::vector<float> out(std::size_t(seconds * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = float(std::sin(phase));
        // Adding up phase step by step keeps the wave continuous while freq changes; computing it
        // from time times frequency would make it jump.
        phase += 2.0 * pi * freq(double(i) / rate) / rate;
        if (phase > 2.0 * pi) phase -= 2.0 * pi;
    }
    return out;
}

std::vector<float> sweepSaw(int rate, double seconds, const std::function<double(double)>& freq, int harmonics) {
    std::vector<float> out(std::size_t(seconds * rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double f = freq(double(i) / rate);
        double v = 0.0;
        // Stops before harmonics that would alias: at 44100 Hz, a 1000 Hz tone gets at most 19.
        // Since h is whole, wrapping phase by a full turn leaves each harmonic continuous.
        for (int h = 1; h <= harmonics && h * f < rate * 0.45; ++h) v += std::sin(phase * h) / h;
        out[i] = float(v * 0.6);
        phase += 2.0 * pi * f / rate;
        if (phase > 2.0 * pi) phase -= 2.0 * pi;
    }
    return out;
}

std::vector<float> attackDecay(int rate, double seconds, double attack, double decay) {
    std::vector<float> out(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        // With attack 0 the first branch is never taken, so nothing divides by zero and the
        // envelope starts at 1.
        out[i] = t < attack ? float(t / attack) : float(std::exp(-(t - attack) / decay));
    }
    return out;
}

void multiply(std::vector<float>& a, const std::vector<float>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] *= i < b.size() ? b[i] : 0.0f;
}

void drive(std::vector<float>& x, float amount) {
    // Scales so that an input of 1 still comes out as 1; with amount 2, 0.5 becomes about 0.79.
    // amount must not be 0.
    const float norm = 1.0f / std::tanh(amount);
    for (float& v : x) v = std::tanh(v * amount) * norm;
}

void drive(Stereo& s, float amount) {
    drive(s.left, amount);
    drive(s.right, amount);
}

void makeLoop(Stereo& s, double fadeSeconds) {
    const std::size_t fade = std::size_t(fadeSeconds * s.rate);
    // The fade must not be longer than the buffer, or this unsigned subtraction wraps. Ten seconds
    // with a two second fade leaves eight.
    const std::size_t keep = s.frames() - fade;
    for (std::vector<float>* ch : {&s.left, &s.right}) {
        std::vector<float>& x = *ch;
        // Equal-power crossfade: the tail keeps playing into the head, so sample keep-1 runs into sample 0.
        for (std::size_t i = 0; i < fade; ++i) {
            const double a = (double(i) + 0.5) / double(fade) * pi / 2.0;
            x[i] = float(x[i] * std::sin(a) + x[keep + i] * std::cos(a));
        }
        x.resize(keep);
    }
}

float normalise(Stereo& s, float peak) {
    float m = 0.0f;
    for (float v : s.left) m = std::max(m, std::fabs(v));
    for (float v : s.right) m = std::max(m, std::fabs(v));
    // Silence has no peak to scale, so it stays unchanged and the factor is 1.
    if (m <= 0.0f) return 1.0f;
    const float k = peak / m;
    for (float& v : s.left) v *= k;
    for (float& v : s.right) v *= k;
    return k;
}

float rms(const Stereo& s) {
    double sum = 0.0;
    for (float v : s.left) sum += double(v) * v;
    for (float v : s.right) sum += double(v) * v;
    return s.frames() ? float(std::sqrt(sum / (2.0 * double(s.frames())))) : 0.0f;
}

void fadeEdges(Stereo& s, double inMs, double outMs) {
    const std::size_t in = std::size_t(inMs * 0.001 * s.rate);
    const std::size_t out = std::size_t(outMs * 0.001 * s.rate);
    const std::size_t n = s.frames();
    for (std::size_t i = 0; i < in && i < n; ++i) {
        const float g = float(i) / float(in);
        s.left[i] *= g;
        s.right[i] *= g;
    }
    // Counts back from the end, so the very last sample becomes 0. In a buffer shorter than both
    // fades together, the gains multiply where they overlap.
    for (std::size_t i = 0; i < out && i < n; ++i) {
        const float g = float(i) / float(out);
        s.left[n - 1 - i] *= g;
        s.right[n - 1 - i] *= g;
    }
}

void foldToMono(Stereo& s) {
    for (std::size_t i = 0; i < s.frames(); ++i) s.left[i] = s.right[i] = 0.5f * (s.left[i] + s.right[i]);
}

float scaleToRms(Stereo& s, float level) {
    const float now = rms(s);
    if (now <= 0.0f) return 1.0f;
    // Peaks are not limited: going from RMS 0.05 to 0.1 doubles a 0.6 peak to 1.2.
    const float k = level / now;
    for (float& v : s.left) v *= k;
    for (float& v : s.right) v *= k;
    return k;
}

bool writeOgg(const std::filesystem::path& path, const Stereo& s, double quality, int channels) {
    SF_INFO info{};
    info.samplerate = s.rate;
    info.channels = channels == 1 ? 1 : 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        // No handle exists after a failed open, so the null argument asks libsndfile for its last
        // open error.
        cannotWrite(path.string() + ": " + sf_strerror(nullptr));
        return false;
    }
    // Must come before the first write, since the encoder takes its quality when it starts.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    std::vector<float> interleaved(s.frames() * std::size_t(info.channels));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        if (info.channels == 1) {
            interleaved[i] = s.left[i];
            continue;
        }
        interleaved[2 * i] = s.left[i];
        interleaved[2 * i + 1] = s.right[i];
    }
    const sf_count_t written = sf_writef_float(file, interleaved.data(), sf_count_t(s.frames()));
    sf_close(file);
    return written == sf_count_t(s.frames());
}

float readPeak(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) return 0.0f;
    // Holds 4096 frames of interleaved samples; the read call counts frames, hence the
    // multiplication by channels here and in the loop.
    std::vector<float> block(4096 * std::size_t(info.channels));
    float peak = 0.0f;
    sf_count_t n = 0;
    while ((n = sf_readf_float(file, block.data(), 4096)) > 0) {
        for (sf_count_t i = 0; i < n * info.channels; ++i) peak = std::max(peak, std::fabs(block[std::size_t(i)]));
    }
    sf_close(file);
    return peak;
}

} // namespace synth
