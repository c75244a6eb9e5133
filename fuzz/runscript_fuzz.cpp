// The input-script parser over any text, then a play of what it accepted: every event it lets
// through must be safe to hand to the window's callbacks (whole pixels, floats, terrain points).
#include "app/RunScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

namespace {
void checkPixels(double v) {
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) std::abort();
    volatile auto pixels = static_cast<std::int32_t>(v);
    (void)pixels;
}
void checkFloat(double v) {
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ScriptParseResult parsed = parseRunScript(in, "fuzz.txt");
    if (!parsed.error.empty()) return 0;
    RunScriptPlayer player(std::move(parsed.events));
    ScriptInputTarget target;
    target.key = [](int, int, int) {};
    target.mouseButton = [](int, int, int) {};
    target.cursor = [](double x, double y) {
        checkPixels(x);
        checkPixels(y);
    };
    target.scroll = [](double dx, double dy) {
        checkFloat(dx * 0.5);
        checkFloat(dy * 0.5);
    };
    target.placePlayer = [](float x, float z) {
        if (!(std::fabs(x) <= 100.0f && std::fabs(z) <= 100.0f)) std::abort();
    };
    target.setView = [](float, float) {};
    // Play it as frames of a sixtieth of a second, then everything still due.
    for (int frame = 0; frame < 600 && !player.finished(); ++frame) {
        const double now = frame / 60.0;
        player.dispatchInput(now, target);
        player.takeCaptures(now);
        player.quitDue(now);
        player.modifiers();
    }
    player.dispatchInput(std::numeric_limits<double>::infinity(), target);
    player.takeCaptures(std::numeric_limits<double>::infinity());
    return 0;
}
