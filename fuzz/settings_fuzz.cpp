// The settings reader over any text, then every lookup start-up makes: warnings, never a crash,
// and the values start-up hands to GLFW and the cameras always usable.
#include "app/Settings.h"
#include "app/StartupSettings.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceConsole();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings s = Settings::fromText(text);
    for (const std::string& section : s.sections()) {
        s.getString(section, "title", "");
        s.getInteger(section, "width", 800);
        s.getReal(section, "fov", 60.0);
        s.getBoolean(section, "fullscreen", false);
    }
    StartupSettings startup = readStartupSettings(s, s, s);
    if (startup.width < 1 || startup.height < 1 || startup.width > 16384 || startup.height > 16384) std::abort();
    // A view the projection and a 24-bit depth buffer can draw.
    if (!(startup.fov >= 1.0f && startup.fov < 180.0f) || !(startup.nearPlane > 0.0f) ||
        !(startup.farPlane > startup.nearPlane) || !(startup.farPlane <= 1.0e6f) ||
        !(static_cast<double>(startup.farPlane) / startup.nearPlane <= 100000.0) ||
        !std::isfinite(startup.orbitYaw) || !std::isfinite(startup.orbitPitch))
        std::abort();
    return 0;
}
