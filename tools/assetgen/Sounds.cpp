// The game's sounds, synthesised from fixed seeds: the ambient bed, steps, the pickup chime,
// the Gloamer's drone, the power plant's hum and the jumpscare stingers.
#include "Sounds.h"

#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace synth;

namespace {

// The ambient bed and the drone are dark and long: a lower rate cuts their decoding time at start-up.
constexpr int bedRate = 22050;
constexpr int fxRate = 44100;
// Peak level of every sound: 1 dB under full scale, room for the encoder's overshoot.
constexpr float peakLevel = 0.89f;
// Loudness every jumpscare is brought up to before encoding (RMS, about -8 dBFS).
constexpr float stingerRms = 0.4f;
// The game plays the music at a hundredth of full gain at the default volume: the bed is packed
// dense (RMS about -9 dBFS) so that it is still clearly heard there.
constexpr float musicRms = 0.35f;
// The drone at its loudest must leave the jumpscares well clear (10 dB and more): RMS -20 dBFS.
constexpr float droneRms = 0.1f;
// The plant's hum, heard from near the plant only (RMS about -16 dBFS).
constexpr float humRms = 0.16f;

std::vector<float> filtered(std::vector<float> x, Biquad f) {
    for (float& v : x) v = f.process(v);
    return x;
}

// Fades the last 80 ms of a layer out, so a layer ending inside a longer stinger does not cut off.
std::vector<float> tailed(std::vector<float> x) {
    const std::size_t n = std::min<std::size_t>(x.size(), std::size_t(0.08 * fxRate));
    for (std::size_t i = 0; i < n; ++i) x[x.size() - 1 - i] *= float(i) / float(n);
    return x;
}

Biquad lowpass(int rate, double f, double q = 0.707) { Biquad b; b.lowpass(rate, f, q); return b; }
Biquad highpass(int rate, double f, double q = 0.707) { Biquad b; b.highpass(rate, f, q); return b; }
Biquad bandpass(int rate, double f, double q) { Biquad b; b.bandpass(rate, f, q); return b; }

// ---------------------------------------------------------------- ambient bed

Stereo ambientBackground() {
    const double loop = 64.0, fade = 4.0, len = loop + fade;
    Stereo s(bedRate, len);
    Noise noise(0xA3B1E7u);

    // A minor drone with a rubbing flat second; each partial breathes on its own slow cycle.
    struct Partial { double f; float gain; double period; double phase; float pan; };
    const Partial partials[] = {
        {55.0, 0.50f, 17.0, 0.0, -0.3f}, {55.35, 0.40f, 23.0, 1.3, 0.3f}, {65.41, 0.22f, 29.0, 2.1, -0.5f},
        {82.41, 0.20f, 13.0, 0.7, 0.5f}, {110.2, 0.10f, 19.0, 4.0, -0.2f}, {58.27, 0.08f, 31.0, 3.3, 0.2f},
        {41.2, 0.30f, 37.0, 5.1, 0.0f},
    };
    for (const Partial& p : partials) {
        auto tone = sweepSine(bedRate, len, [&](double t) { return p.f * (1.0 + 0.002 * std::sin(0.21 * t + p.phase)); });
        for (std::size_t i = 0; i < tone.size(); ++i) {
            const double t = double(i) / bedRate;
            tone[i] *= float(0.55 + 0.45 * std::sin(2.0 * pi * t / p.period + p.phase));
        }
        s.mix(tone, 0, p.gain, p.pan);
    }

    // Wind: band-passed noise whose centre drifts, independently in each ear.
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float> wind = noise.whiteBlock(s.frames());
        Biquad bp;
        for (std::size_t i = 0; i < wind.size(); ++i) {
            const double t = double(i) / bedRate;
            if (i % 64 == 0) {
                const double centre = 420.0 + 220.0 * std::sin(2.0 * pi * t / (23.0 + 8.0 * ch) + ch) +
                                      90.0 * std::sin(2.0 * pi * t / 7.3 + 2.0 * ch);
                bp.bandpass(bedRate, centre, 2.2);
            }
            wind[i] = bp.process(wind[i]) * float(0.6 + 0.4 * std::sin(2.0 * pi * t / (11.0 + 3.0 * ch) + 1.7 * ch));
        }
        s.mix(wind, 0, 0.55f, ch == 0 ? -0.8f : 0.8f);
    }

    // Distant rumble under everything.
    auto rumble = filtered(noise.whiteBlock(s.frames()), lowpass(bedRate, 70.0, 1.2));
    s.mix(rumble, 0, 1.6f, 0.0f);

    // A few glassy, dissonant tones swelling out of the dark.
    const double swells[] = {6.0, 21.0, 38.0, 52.0};
    const double pitches[][2] = {{740.0, 784.0}, {622.3, 659.3}, {830.6, 880.0}, {554.4, 587.3}};
    for (int k = 0; k < 4; ++k) {
        const double dur = 12.0;
        std::vector<float> tone(std::size_t(dur * bedRate), 0.0f);
        for (double f : pitches[k]) {
            auto t1 = sweepSine(bedRate, dur, [f](double t) { return f * (1.0 + 0.003 * std::sin(2.0 * pi * 0.4 * t)); });
            for (std::size_t i = 0; i < tone.size(); ++i) tone[i] += t1[i];
        }
        for (std::size_t i = 0; i < tone.size(); ++i) {
            const double t = double(i) / bedRate;
            tone[i] *= float(std::pow(std::sin(pi * t / dur), 2.0));
        }
        s.mix(tone, std::size_t(swells[k] * bedRate), 0.025f, k % 2 ? 0.6f : -0.6f);
    }

    makeLoop(s, fade);
    normalise(s, peakLevel);
    for (float amount = 1.5f; rms(s) < musicRms && amount < 6.0f; amount += 0.25f) {
        drive(s, amount);
        normalise(s, peakLevel);
    }
    return s;
}

// ---------------------------------------------------------------- steps

// One step on grass over soft earth: a low thud, the crumble of soil and the crackle of blades.
std::vector<float> step(Noise& noise, double weight, double length) {
    const int r = fxRate;
    auto thud = sweepSine(r, length, [weight](double t) { return (55.0 + 30.0 * weight) * std::exp(-t * 18.0) + 38.0; });
    multiply(thud, attackDecay(r, length, 0.003, 0.035 + 0.01 * weight));

    auto soil = filtered(noise.whiteBlock(std::size_t(length * r)), lowpass(r, 700.0 + 500.0 * weight, 0.9));
    multiply(soil, attackDecay(r, length, 0.004, 0.05));

    // Grass: sparse crackles through a bright band, heel then toe.
    std::vector<float> grass(std::size_t(length * r), 0.0f);
    for (std::size_t i = 0; i < grass.size(); ++i) {
        const double t = double(i) / r;
        const double density = 0.25 * std::exp(-t / 0.07) + 0.2 * std::exp(-std::pow((t - 0.09) / 0.03, 2.0));
        grass[i] = noise.uniform(0.0f, 1.0f) < density ? noise.white() : noise.white() * 0.08f;
    }
    grass = filtered(filtered(grass, bandpass(r, 3200.0, 0.7)), highpass(r, 1200.0));
    multiply(grass, attackDecay(r, length, 0.008, 0.09));

    std::vector<float> out(std::size_t(length * r), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = float(0.9 * weight) * thud[i] + 0.9f * soil[i] + 1.4f * grass[i];
    }
    return out;
}

Stereo steps(double interval, double weight, std::uint32_t seed) {
    Noise noise(seed);
    Stereo s(fxRate, interval * 2.0);
    s.mix(step(noise, weight, interval * 0.9), std::size_t(0.005 * fxRate), 1.0f, -0.15f);
    s.mix(step(noise, weight * 0.9, interval * 0.9), std::size_t((interval + 0.005) * fxRate), 0.92f, 0.15f);
    fadeEdges(s, 0.5, 20.0);
    normalise(s, peakLevel);
    return s;
}

// ---------------------------------------------------------------- pickup chime

Stereo pickup() {
    const int r = fxRate;
    Stereo s(r, 1.0);
    struct Note { double f; double at; float pan; };
    const Note notes[] = {{1318.5, 0.0, -0.2f}, {1975.5, 0.07, 0.2f}, {2637.0, 0.14, 0.0f}};
    for (const Note& n : notes) {
        const double len = 1.0 - n.at;
        std::vector<float> bell(std::size_t(len * r), 0.0f);
        const double ratios[] = {1.0, 2.0, 3.0, 2.76};
        const float gains[] = {1.0f, 0.3f, 0.1f, 0.12f};
        for (int k = 0; k < 4; ++k) {
            auto p = sweepSine(r, len, [&](double) { return n.f * ratios[k]; });
            multiply(p, attackDecay(r, len, 0.002, 0.28 / (1.0 + k)));
            for (std::size_t i = 0; i < bell.size(); ++i) bell[i] += gains[k] * p[i];
        }
        s.mix(bell, std::size_t(n.at * r), 0.6f, n.pan);
    }
    fadeEdges(s, 0.5, 250.0);
    normalise(s, peakLevel);
    return s;
}

// ---------------------------------------------------------------- the Gloamer's drone

Stereo distortedDrone() {
    const int r = bedRate;
    const double loop = 8.0, fade = 1.5, len = loop + fade;
    Stereo s(r, len);
    Noise noise(0xD15C0u);
    for (int ch = 0; ch < 2; ++ch) {
        const double ph = ch * 1.9;
        // Two saws a tritone apart whose pitch sags and wobbles like a sick engine.
        auto a = sweepSaw(r, len, [ph](double t) {
            return 49.0 * (1.0 + 0.035 * std::sin(2.0 * pi * 0.37 * t + ph) + 0.012 * std::sin(2.0 * pi * 5.3 * t));
        }, 24);
        auto b = sweepSaw(r, len, [ph](double t) {
            return 69.3 * (1.0 + 0.03 * std::sin(2.0 * pi * 0.29 * t + 2.0 * ph) + 0.015 * std::sin(2.0 * pi * 7.1 * t + ph));
        }, 18);
        std::vector<float> x(a.size());
        Biquad lp;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double t = double(i) / r;
            // Uneven tremolo: a ring-modulating flutter that beats against the pitch wobble.
            const double trem = 0.55 + 0.3 * std::sin(2.0 * pi * 6.7 * t + ph) + 0.15 * std::sin(2.0 * pi * 11.3 * t);
            if (i % 32 == 0) lp.lowpass(r, 500.0 + 380.0 * std::sin(2.0 * pi * 0.23 * t + ph), 3.0);
            // Crackle: rare hard spikes, like a broken speaker.
            const float crackle = noise.uniform(0.0f, 1.0f) < 0.001f ? noise.white() * 0.6f : 0.0f;
            x[i] = lp.process(float((a[i] + 0.8 * b[i]) * trem)) + crackle;
        }
        drive(x, 3.5f);
        s.mix(x, 0, 1.0f, ch == 0 ? -0.7f : 0.7f);
    }
    makeLoop(s, fade);
    // One voice, so that the game can place it at the Gloamer.
    foldToMono(s);
    scaleToRms(s, droneRms);
    return s;
}

// ---------------------------------------------------------------- the power plant's hum

// Mains hum: 50 Hz and its harmonics, the odd ones buzzing, with a slow beat and a faint crackle of arcing.
Stereo plantHum() {
    const int r = bedRate;
    const double loop = 6.0, fade = 1.0, len = loop + fade;
    Stereo s(r, len);
    Noise noise(0x9A11Du);
    std::vector<float> x(s.frames(), 0.0f);
    const float gains[] = {1.0f, 0.7f, 0.45f, 0.3f, 0.22f, 0.12f, 0.1f, 0.06f};
    for (int k = 0; k < 8; ++k) {
        const double f = 50.0 * (k + 1);
        auto tone = sweepSine(r, len, [f, k](double t) { return f * (1.0 + 0.0015 * std::sin(2.0 * pi * 0.5 * t + k)); });
        for (std::size_t i = 0; i < x.size(); ++i) x[i] += gains[k] * tone[i];
    }
    Biquad crackleBand = bandpass(r, 3000.0, 1.5);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = double(i) / r;
        const float beat = float(0.85 + 0.15 * std::sin(2.0 * pi * t / 3.0));
        const float arc = crackleBand.process(noise.white()) * (noise.uniform(0.0f, 1.0f) < 0.02f ? 1.0f : 0.1f);
        x[i] = x[i] * beat + 0.3f * arc;
    }
    drive(x, 1.8f);
    s.mix(x, 0, 1.0f, 0.0f);
    makeLoop(s, fade);
    foldToMono(s);
    scaleToRms(s, humRms);
    return s;
}

// ---------------------------------------------------------------- jumpscare stingers

// A shriek: a gliding sawtooth with nervous vibrato, a detuned twin and a hiss of air.
std::vector<float> screech(Noise& noise, double len, double f0, double f1, double vibrato, double pulse = 0.0) {
    const int r = fxRate;
    auto glide = [=](double t) {
        const double u = std::min(t / len, 1.0);
        return (f0 + (f1 - f0) * std::pow(u, 0.6)) * (1.0 + 0.04 * std::sin(2.0 * pi * vibrato * t));
    };
    auto main = sweepSaw(r, len, glide, 10);
    auto twin = sweepSaw(r, len, [&](double t) { return glide(t) * 1.059; }, 8);
    auto air = filtered(noise.whiteBlock(main.size()), highpass(r, 2500.0));
    std::vector<float> out(main.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / r;
        const double am = pulse > 0.0 ? 0.6 + 0.4 * std::sin(2.0 * pi * pulse * t) : 1.0;
        out[i] = float((main[i] + 0.6 * twin[i] + 0.5 * air[i]) * am);
    }
    multiply(out, attackDecay(r, len, 0.004, len * 0.45));
    drive(out, 2.5f);
    return tailed(out);
}

// A struck piece of metal: inharmonic modes, a clack of noise and a slow downward bend.
std::vector<float> metal(Noise& noise, double len, double base) {
    const int r = fxRate;
    const double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38, 13.3, 17.6};
    std::vector<float> out(std::size_t(len * r), 0.0f);
    for (int k = 0; k < 7; ++k) {
        const double ratio = ratios[k] * (1.0 + 0.01 * noise.white());
        const double decay = len * (0.6 / (1.0 + 0.5 * k)) * (0.8 + 0.2 * noise.uniform(0.0f, 1.0f));
        auto mode = sweepSine(r, len, [=](double t) { return base * ratio * (1.0 - 0.015 * t); });
        multiply(mode, attackDecay(r, len, 0.001, decay));
        const float g = float(1.0 / std::pow(1.0 + k, 0.6));
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += g * mode[i];
    }
    auto clack = filtered(noise.whiteBlock(out.size()), bandpass(r, 3000.0, 0.8));
    multiply(clack, attackDecay(r, len, 0.0005, 0.02));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 2.5f * clack[i];
    drive(out, 1.6f);
    return tailed(out);
}

// A growl: low sawtooth throbbing at a growl rate, a vowel-like resonance and heavy distortion.
std::vector<float> roar(Noise& noise, double len, double f0, double rise) {
    const int r = fxRate;
    auto body = sweepSaw(r, len, [=](double t) { return f0 * (1.0 + rise * t / len) * (1.0 + 0.05 * std::sin(2.0 * pi * 3.0 * t)); }, 40);
    auto breath = noise.whiteBlock(body.size());
    std::vector<float> out(body.size());
    Biquad formant, rasp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / r;
        if (i % 32 == 0) {
            formant.bandpass(r, 450.0 + 900.0 * std::sin(pi * std::min(t / len, 1.0)), 2.5);
            rasp.lowpass(r, 1800.0 - 800.0 * t / len, 1.5);
        }
        const double growl = 0.55 + 0.45 * std::sin(2.0 * pi * (27.0 + 6.0 * std::sin(5.0 * t)) * t);
        const float x = float((body[i] + 0.7 * breath[i]) * growl);
        out[i] = 1.2f * formant.process(x) + 0.6f * rasp.process(x);
    }
    multiply(out, attackDecay(r, len, 0.006, len * 0.5));
    drive(out, 6.0f);
    return tailed(out);
}

// A whisper burst: breath through shifting vowel formants, chopped into syllables; starts on a sharp gasp.
std::vector<float> whisper(Noise& noise, double len, double syllablesPerSecond, double brightness) {
    const int r = fxRate;
    std::vector<float> out(std::size_t(len * r), 0.0f);
    const double vowels[][3] = {{700, 1200, 2600}, {400, 2100, 2900}, {550, 900, 2500}, {300, 2300, 3000}};
    Biquad f[3];
    Biquad hp = highpass(r, 600.0 * brightness);
    int vowel = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / r;
        const double phase = t * syllablesPerSecond;
        const int v = int(phase) % 4;
        if (i == 0 || v != vowel) {
            vowel = v;
            for (int k = 0; k < 3; ++k) f[k].bandpass(r, vowels[v][k] * brightness, 6.0);
        }
        const double syllable = std::pow(std::sin(pi * (phase - std::floor(phase))), 2.0);
        const float n = noise.white();
        const float x = f[0].process(n) + 0.8f * f[1].process(n) + 0.5f * f[2].process(n);
        out[i] = hp.process(float(x * (0.35 + 0.65 * syllable)));
    }
    // The gasp that makes it sudden.
    auto gasp = filtered(noise.whiteBlock(out.size()), bandpass(r, 1800.0 * brightness, 1.2));
    multiply(gasp, attackDecay(r, len, 0.003, 0.12));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = out[i] * 3.0f + 2.0f * gasp[i];
    multiply(out, attackDecay(r, len, 0.003, len * 0.6));
    drive(out, 4.0f);
    return tailed(out);
}

Stereo stinger(int index) {
    Noise noise(0x5CA7E000u + std::uint32_t(index) * 7919u);
    const int r = fxRate;
    auto at = [r](double seconds) { return std::size_t(seconds * r); };
    Stereo s(r, 2.0);
    switch (index) {
    case 0: {  // game start: a slam, a roar under it and a shriek rising out of it
        s = Stereo(r, 2.0);
        s.mix(metal(noise, 2.0, 92.0), 0, 1.0f, 0.0f);
        s.mix(roar(noise, 1.8, 62.0, 0.3), 0, 0.8f, -0.3f);
        s.mix(screech(noise, 1.6, 900.0, 2600.0, 11.0), at(0.12), 0.5f, 0.3f);
        break;
    }
    case 1: s = Stereo(r, 1.3); s.mix(screech(noise, 1.3, 1800.0, 3200.0, 12.0), 0, 1.0f, 0.1f); break;
    case 2: s = Stereo(r, 1.6); s.mix(metal(noise, 1.6, 180.0), 0, 1.0f, -0.2f); break;
    case 3: s = Stereo(r, 1.5); s.mix(roar(noise, 1.5, 70.0, 0.2), 0, 1.0f, 0.0f); break;
    case 4: s = Stereo(r, 1.4); s.mix(whisper(noise, 1.4, 6.0, 1.0), 0, 1.0f, -0.5f); break;
    case 5: s = Stereo(r, 1.2); s.mix(screech(noise, 1.2, 3500.0, 900.0, 9.0), 0, 1.0f, -0.1f); break;
    case 6: s = Stereo(r, 2.0); s.mix(metal(noise, 2.0, 95.0), 0, 1.0f, 0.0f); break;
    case 7: {
        s = Stereo(r, 1.5);
        s.mix(roar(noise, 1.5, 110.0, 0.1), 0, 1.0f, -0.2f);
        s.mix(screech(noise, 1.2, 1500.0, 2200.0, 14.0), at(0.05), 0.45f, 0.4f);
        break;
    }
    case 8: {
        s = Stereo(r, 1.6);
        s.mix(whisper(noise, 1.6, 5.0, 0.9), 0, 0.8f, -0.7f);
        s.mix(whisper(noise, 1.5, 7.0, 1.2), at(0.05), 0.8f, 0.7f);
        s.mix(whisper(noise, 1.4, 4.0, 1.05), at(0.1), 0.6f, 0.0f);
        break;
    }
    case 9: {
        s = Stereo(r, 1.3);
        s.mix(screech(noise, 1.3, 2200.0, 2400.0, 16.0), 0, 0.8f, -0.4f);
        s.mix(screech(noise, 1.3, 2330.0, 2100.0, 13.0), 0, 0.8f, 0.4f);
        break;
    }
    case 10: {
        s = Stereo(r, 1.4);
        s.mix(metal(noise, 1.0, 320.0), 0, 1.0f, -0.3f);
        s.mix(metal(noise, 1.0, 300.0), at(0.22), 0.9f, 0.3f);
        break;
    }
    case 11: s = Stereo(r, 1.8); s.mix(roar(noise, 1.8, 55.0, -0.15), 0, 1.0f, 0.0f); break;
    case 12: {
        s = Stereo(r, 1.5);
        s.mix(metal(noise, 1.5, 140.0), 0, 0.9f, 0.3f);
        s.mix(whisper(noise, 1.4, 8.0, 1.1), at(0.03), 0.8f, -0.4f);
        break;
    }
    case 13: s = Stereo(r, 1.4); s.mix(screech(noise, 1.4, 1200.0, 2800.0, 8.0, 18.0), 0, 1.0f, 0.2f); break;
    case 14: {  // metal scrape: a screech of bowed steel over two clangs
        s = Stereo(r, 1.7);
        s.mix(metal(noise, 1.7, 210.0), 0, 0.9f, -0.1f);
        auto scrape = filtered(noise.whiteBlock(at(1.5)), bandpass(r, 4200.0, 8.0));
        multiply(scrape, attackDecay(r, 1.5, 0.01, 0.6));
        s.mix(scrape, at(0.05), 3.0f, 0.4f);
        s.mix(metal(noise, 1.0, 233.0), at(0.6), 0.6f, 0.5f);
        break;
    }
    case 15: s = Stereo(r, 1.6); s.mix(roar(noise, 1.6, 75.0, 0.8), 0, 1.0f, 0.1f); break;
    case 16: {  // a whisper that snaps into a hit
        s = Stereo(r, 1.5);
        s.mix(whisper(noise, 0.6, 10.0, 1.3), 0, 0.7f, -0.6f);
        s.mix(metal(noise, 1.2, 120.0), at(0.3), 1.0f, 0.0f);
        s.mix(roar(noise, 1.1, 85.0, 0.0), at(0.3), 0.6f, 0.2f);
        break;
    }
    case 17: {
        s = Stereo(r, 1.6);
        s.mix(screech(noise, 1.5, 2600.0, 1600.0, 10.0), 0, 0.8f, 0.5f);
        s.mix(roar(noise, 1.6, 65.0, 0.25), 0, 0.8f, -0.5f);
        break;
    }
    case 18: {  // a cluster of clangs, like something thrown down stairs
        s = Stereo(r, 1.8);
        s.mix(metal(noise, 1.2, 260.0), 0, 1.0f, -0.5f);
        s.mix(metal(noise, 1.2, 410.0), at(0.15), 0.8f, 0.4f);
        s.mix(metal(noise, 1.2, 170.0), at(0.38), 0.9f, 0.0f);
        s.mix(metal(noise, 1.0, 520.0), at(0.6), 0.6f, 0.6f);
        break;
    }
    case 19: {  // a roar that falls into a sub drop
        s = Stereo(r, 1.9);
        s.mix(roar(noise, 1.9, 95.0, -0.5), 0, 1.0f, 0.0f);
        auto sub = sweepSine(r, 1.9, [](double t) { return 70.0 * std::exp(-t * 1.2) + 28.0; });
        multiply(sub, attackDecay(r, 1.9, 0.01, 0.9));
        s.mix(sub, 0, 0.9f, 0.0f);
        break;
    }
    case 20: {  // a breathy scream
        s = Stereo(r, 1.5);
        s.mix(whisper(noise, 1.5, 3.0, 1.6), 0, 0.9f, -0.2f);
        s.mix(screech(noise, 1.3, 1400.0, 1900.0, 7.0, 9.0), at(0.02), 0.5f, 0.3f);
        break;
    }
    default: break;
    }
    drive(s, 1.3f);
    normalise(s, peakLevel);
    // Sparse stingers (whispers, lone clangs) are squeezed harder so each hits about as loud as the rest.
    for (float amount = 1.5f; rms(s) < stingerRms && amount < 8.0f; amount += 0.5f) {
        drive(s, amount);
        normalise(s, peakLevel);
    }
    fadeEdges(s, 0.3, 40.0);
    return s;
}

// Encodes, decodes again and rescales until the decoded peak sits at peakLevel: the encoder
// overshoots on hard-clipped waveforms, and a clipped decode would crackle in the game.
bool write(const std::filesystem::path& path, Stereo s, double quality, int channels = 2) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!writeOgg(path, s, quality, channels)) return false;
        const float decodedPeak = readPeak(path);
        if (decodedPeak <= peakLevel * 1.005f || decodedPeak <= 0.0f) break;
        const float k = peakLevel / decodedPeak * 0.995f;
        for (float& v : s.left) v *= k;
        for (float& v : s.right) v *= k;
    }
    std::printf("assetgen: %s (%.2f s, peak %.3f)\n", path.string().c_str(), s.seconds(), readPeak(path));
    return true;
}

} // namespace

void generateSounds(const std::filesystem::path& resourcesRoot) {
    const std::filesystem::path audio = resourcesRoot / "audio";
    const std::filesystem::path jumpscares = audio / "jumpscares";
    std::filesystem::create_directories(jumpscares);

    write(audio / "ambient_background.ogg", ambientBackground(), 0.3);
    write(audio / "footstep.ogg", steps(0.5, 1.0, 0x57E90001u), 0.4);
    write(audio / "running.ogg", steps(0.3, 1.4, 0x57E90002u), 0.4);
    write(audio / "pickup.ogg", pickup(), 0.5);
    write(audio / "distorted_sound.ogg", distortedDrone(), 0.4, 1);
    write(audio / "power_hum.ogg", plantHum(), 0.4, 1);
    for (int i = 0; i <= 20; ++i) {
        char name[32];
        if (i == 0) std::snprintf(name, sizeof name, "start.ogg");
        else std::snprintf(name, sizeof name, "jumpscare_%02d.ogg", i);
        write(jumpscares / name, stinger(i), 0.4);
    }
}
