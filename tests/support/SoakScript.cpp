#include "SoakScript.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <vector>

namespace {
// Keys the game reacts to in some state, the debug keys among them; drawn most often.
const std::vector<std::string> kGameKeys = {
    "O", "P", "R", "F1", "F2", "F3", "F4", "F5", "F6", "F8", "F9", "F", "B", "G", "V", "H", "I", "L", "T",
    "U", "K", "J", "M", "N", "COMMA", "PERIOD", "1", "2", "3", "ENTER", "KP_ENTER", "W", "A", "S", "D", "SPACE"};
const std::vector<std::string> kMovementKeys = {"W", "A", "S", "D", "SPACE", "LEFT_SHIFT", "RIGHT_SHIFT"};

// Every key an input script can press except Esc and F11. F11 switches to full screen, where the
// driver's buffers for a screen-sized window are a step in memory the flat-memory measure cannot
// tell from a leak; the tour switches there and back once in the first minute instead.
std::vector<std::string> everyKeyButEscape() {
    std::vector<std::string> keys = {"SPACE", "ENTER", "KP_ENTER", "TAB", "BACKSPACE", "LEFT_SHIFT", "RIGHT_SHIFT",
                                     "LEFT_CONTROL", "RIGHT_CONTROL", "LEFT_ALT", "RIGHT_ALT", "COMMA", "PERIOD",
                                     "MINUS", "EQUAL", "SLASH", "UP", "DOWN", "LEFT", "RIGHT"};
    for (char c = 'A'; c <= 'Z'; ++c) keys.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) keys.emplace_back(1, c);
    for (int f = 1; f <= 12; ++f)
        if (f != 11) keys.push_back("F" + std::to_string(f));
    return keys;
}

class SoakWriter {
public:
    explicit SoakWriter(std::uint32_t seed) : rng_(seed) {}

    // Uniform draws of our own, so that every standard library writes the same script.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }
    double between(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(rng_()) / 4294967296.0); }
    bool chance(double p) { return between(0.0, 1.0) < p; }
    const std::string& pick(const std::vector<std::string>& names) { return names[below(names.size())]; }

    void add(double seconds, const std::string& event) {
        lines_.push_back({static_cast<long>(seconds * 1000.0 + 0.5), event});
    }
    void comment(const std::string& text) { header_ += "# " + text + "\n"; }

    std::string text() {
        // A script's times never go backwards; file order decides among equal times.
        std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.ms < b.ms; });
        std::string out = header_;
        char time[32];
        for (const Line& line : lines_) {
            std::snprintf(time, sizeof time, "%ld.%03ld ", line.ms / 1000, line.ms % 1000);
            out += time + line.event + "\n";
        }
        return out;
    }

private:
    struct Line {
        long ms;
        std::string event;
    };
    std::mt19937 rng_;
    std::vector<Line> lines_;
    std::string header_;
};

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// The mouse and the wheel, in any state.
struct Pointer {
    double x = 80.0, y = 80.0;

    void randomEvent(SoakWriter& w, double t) {
        switch (w.below(4)) {
            case 0:
                x = std::clamp(x + w.between(-300.0, 300.0), -100000.0, 100000.0);
                y = std::clamp(y + w.between(-300.0, 300.0), -100000.0, 100000.0);
                w.add(t, "cursor " + number(x) + " " + number(y));
                break;
            // Mostly down: the player's speed (2 to 50 m/s) stays low, so no walk reaches the Gloamer.
            case 1: w.add(t, "scroll 0 " + std::to_string(static_cast<int>(w.below(5)) - 3)); break;
            case 2: w.add(t, std::string("click ") + (w.chance(0.5) ? "left" : "right")); break;
            default: {
                // A drag: the orbit camera turns with the left button and pans with the right.
                const std::string button = w.chance(0.5) ? "left" : "right";
                const double length = w.between(0.2, 1.5);
                w.add(t, "mouse " + button + " press");
                for (double d = 0.1; d < length; d += 0.1) {
                    x += w.between(-40.0, 40.0);
                    y += w.between(-40.0, 40.0);
                    w.add(t + d, "cursor " + number(x) + " " + number(y));
                }
                w.add(t + length, "mouse " + button + " release");
            }
        }
    }
};

// What the random keys have done to the two flags the finish depends on.
struct DebugModel {
    bool debug = false;
    bool physicsCamera = true;
    // Outside debug mode P pauses: the menu has the keys until the P that resumes, so the play
    // sends nothing else before then.
    double pausedUntil = 0.0;

    void tap(SoakWriter& w, double t, const std::string& key) {
        w.add(t, "tap " + key);
        if (key == "F3") debug = !debug;
        if (key == "P" && debug) physicsCamera = !physicsCamera;
        else if (key == "P") {
            w.add(t + 0.06, std::string("tap ") + (w.chance(0.5) ? "DOWN" : "UP"));
            pausedUntil = t + 0.12;
            w.add(pausedUntil, "tap P");
        }
    }
};
}  // namespace

std::string soakScript(std::uint32_t seed, double playingSeconds) {
    SoakWriter w(seed);
    Pointer pointer;
    DebugModel model;
    const std::vector<std::string> allKeys = everyKeyButEscape();
    w.comment("A random session, seed " + std::to_string(seed) + ", " + number(playingSeconds) + " s of play.");

    // Loading (the first 2 s): nothing reacts, Esc included.
    for (double t = 0.1; t < 1.7; t += w.between(0.05, 0.3)) {
        if (w.chance(0.6)) w.add(t, "tap " + (w.chance(0.2) ? std::string("ESCAPE") : w.pick(allKeys)));
        else pointer.randomEvent(w, t);
    }

    // Start screen: difficulty keys and everything else but the keys that leave it or open options.
    const double start = 2.4 + w.between(0.5, 2.5);
    for (double t = 2.4; t < start - 0.3; t += w.between(0.05, 0.3)) {
        if (w.chance(0.3)) w.add(t, "tap " + std::to_string(1 + w.below(3)));
        else if (w.chance(0.6)) {
            const std::string& key = w.pick(allKeys);
            if (key != "ENTER" && key != "KP_ENTER" && key != "TAB") w.add(t, "tap " + key);
        } else {
            pointer.randomEvent(w, std::min(t, start - 1.6));
        }
    }
    // The options screen, opened and left again where no click can reach it: Tab opens it and it
    // takes every key, so the random keys above never open it (a click there could switch full
    // screen, see above).
    w.add(start - 0.29, "tap TAB");
    w.add(start - 0.26, "tap DOWN");
    w.add(start - 0.23, "tap BACKSPACE");
    // Normal's Gloamer never slips round behind the player; Hard and Extreme get short turns below.
    w.add(start - 0.2, "tap 1");
    w.add(start, std::string("tap ") + (w.chance(0.5) ? "ENTER" : "KP_ENTER"));

    // Playing.
    // The player jumps between two fields on the east side, north and south, every 0.8 to 1.8 s:
    // the Gloamer, which moves at most 7 m/s towards where the player is, keeps hovering between
    // them, at least 65 m from the fields less the 13 m it can cover before the next jump, and far
    // from the start point and from the orbit camera's target at the middle. Hard's Gloamer slips
    // round to 20 m behind a player it has lost; the next jump comes before it can close that.
    // The Gloamer follows the camera: with the orbit camera (P) it makes for the orbit's eye near the
    // middle, so an orbit stretch lasts only a few seconds before P brings the player's camera back.
    const double playEnd = start + playingSeconds;

    // First a tour of the heaviest views the random play can come to (the landmarks, the start
    // point, no culling, wireframes, the whole map from the orbit camera), so that the software
    // renderer's buffers reach their size within the first minute and later growth means a leak.
    double t0 = start + 0.3;
    w.add(t0, "tap F11");
    w.add(t0 += 0.5, "tap F11");
    t0 += 0.3;
    static const std::array<std::array<const char*, 2>, 4> kTour = {{{"place -48 -52", "look -45 -9.75"},
                                                                      {"place -40 54.5", "look 90 0"},
                                                                      {"place 10 -24", "look 90 0"},
                                                                      {"tap R", "look 180 -10"}}};
    for (const auto& stop : kTour) {
        w.add(t0, stop[0]);
        w.add(t0 + 0.1, stop[1]);
        t0 += 0.8;
    }
    model.tap(w, t0, "F3");
    for (const char* key : {"F8", "F1", "H", "L", "U", "T"}) w.add(t0 += 0.3, std::string("tap ") + key);
    model.tap(w, t0 += 0.3, "P");
    w.add(t0 += 0.1, "scroll 0 -80");
    w.add(t0 += 0.3, "mouse left press");
    w.add(t0 += 0.1, "cursor 400 300");
    w.add(t0 += 0.2, "mouse left release");
    model.tap(w, t0 += 0.3, "P");
    for (const char* key : {"F8", "F1", "H", "L", "U", "T"}) w.add(t0 += 0.05, std::string("tap ") + key);
    model.tap(w, t0 += 0.05, "F3");

    double nextPlace = t0 + 0.1;
    double orbitSince = -1.0;
    double normalAgainAt = 0.0;
    bool north = false;
    for (double t = t0 + 0.2; t < playEnd - 2.0; t += w.between(0.05, 0.5)) {
        if (t <= model.pausedUntil) continue;
        if (!model.physicsCamera && orbitSince < 0.0) orbitSince = t;
        if (model.physicsCamera) orbitSince = -1.0;
        if (orbitSince >= 0.0 && t - orbitSince > 3.0) {
            if (!model.debug) model.tap(w, t, "F3");
            model.tap(w, t + 0.01, "P");
            continue;
        }
        if (t >= nextPlace) {
            north = !north;
            const double z = w.between(65.0, 90.0);
            w.add(t, "place " + number(w.between(50.0, 90.0)) + " " + number(north ? z : -z));
            nextPlace = t + w.between(0.8, 1.8);
            continue;
        }
        const double roll = w.between(0.0, 1.0);
        if (roll < 0.38) {
            const std::string& key = w.pick(kGameKeys);
            if (key == "F3" && t < normalAgainAt) continue;  // F4 below must still find debug mode on
            model.tap(w, t, key);
            // Hard's and Extreme's Gloamers run for a moment, then Normal's comes back.
            if ((key == "F5" || key == "F6") && model.debug) {
                normalAgainAt = t + w.between(0.3, 1.0);
                w.add(normalAgainAt, "tap F4");
            }
        } else if (roll < 0.46) {
            const std::string& key = w.pick(allKeys);
            // F3 and P are counted only through the model; they come often enough from the game keys.
            if (key != "F3" && key != "P") w.add(t, "tap " + key);
        } else if (roll < 0.58) {
            w.add(t, "hold " + w.pick(kMovementKeys) + " " + number(w.between(0.1, 1.2)));
        } else if (roll < 0.64) {
            const std::string shift = w.chance(0.5) ? "LEFT_SHIFT" : "RIGHT_SHIFT";
            w.add(t, "press " + shift);
            w.add(t + 0.02, "tap " + std::string(1, "BGV"[w.below(3)]));
            w.add(t + 0.04, "release " + shift);
        } else if (roll < 0.67) {
            w.add(t, "look " + number(w.between(-360.0, 360.0)) + " " + number(w.between(-89.0, 89.0)));
        } else {
            pointer.randomEvent(w, t);
        }
    }
    if (playEnd > 60.5) w.add(60.0, "capture minute");
    w.add(playEnd, "capture played");

    // The finish: back to the player's own camera at its usual speed, then the three objectives.
    double t = playEnd + 0.2;
    if (!model.physicsCamera) {
        if (!model.debug) model.tap(w, t, "F3");
        model.tap(w, t + 0.1, "P");
    }
    w.add(t + 0.3, "scroll 0 -200");  // the slowest speed ...
    w.add(t + 0.4, "scroll 0 6");     // ... and back up to the walking speed
    const double key = t + 0.6;
    w.add(key, "place -48 -52");
    w.add(key + 0.1, "look -45 -9.75");
    w.add(key + 0.5, "hold W 1.0");
    w.add(key + 2.0, "click left");
    w.add(key + 2.4, "place -40 54.5");
    w.add(key + 2.5, "look 90 0");
    w.add(key + 2.7, "hold W 0.4");
    w.add(key + 3.6, "click left");
    w.add(key + 4.0, "place 10 -24");
    w.add(key + 4.1, "look 90 0");
    w.add(key + 4.3, "hold W 1.0");
    w.add(key + 5.6, "click left");

    // Ended: the end screen ignores everything but Esc and Enter (play again).
    const double ended = key + 6.0;
    for (double e = ended + 0.3; e < ended + 5.0; e += w.between(0.05, 0.3)) {
        if (w.chance(0.6)) {
            const std::string& pressed = w.pick(allKeys);
            if (pressed != "ENTER" && pressed != "KP_ENTER") w.add(e, "tap " + pressed);
        } else {
            pointer.randomEvent(w, std::min(e, ended + 3.0));
        }
    }
    w.add(ended + 5.5, "capture ended");
    // Enter builds the next world and shows the start screen again.
    w.add(ended + 5.6, std::string("tap ") + (w.chance(0.5) ? "ENTER" : "KP_ENTER"));
    w.add(ended + 6.5, "capture again");
    w.add(ended + 6.7, "tap ESCAPE");
    // A safety net: the run ends even if Esc were lost.
    w.add(ended + 9.0, "quit");
    return w.text();
}
