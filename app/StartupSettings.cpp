#include "app/StartupSettings.h"

#include "core/Console.h"

#include <cmath>
#include <string>

namespace {
// Largest window side start-up accepts: what GL drivers guarantee for viewports and render
// targets in practice, and it keeps a screenshot below a gigabyte.
constexpr long kMaxWindowSide = 16384;

// One line on standard error naming the file, section and entry, the text found and the default used.
void warnUnusable(const Settings& file, const char* section, const char* name, const std::string& expected,
                  const std::string& fallback) {
    std::string where = file.fileName().empty() ? "" : " in '" + file.fileName() + "'";
    logErr("Warning: [" + std::string(section) + "] " + name + " = " + file.getString(section, name, "") + where +
           " is not usable (expected " + expected + "); using " + fallback);
}

int windowSide(const Settings& window, const char* name) {
    constexpr int fallback = 800;
    const long side = window.getInteger("window", name, fallback);
    if (side >= 1 && side <= kMaxWindowSide) return static_cast<int>(side);
    warnUnusable(window, "window", name, "1 to " + std::to_string(kMaxWindowSide) + " pixels",
                 std::to_string(fallback));
    return fallback;
}

// A camera value as the float the cameras use; not-a-number and infinities never pass.
float cameraValue(const Settings& camera, const char* name, double fallback, bool (*usable)(float),
                  const char* expected) {
    const float value = static_cast<float>(camera.getReal("camera", name, fallback));
    if (std::isfinite(value) && usable(value)) return value;
    warnUnusable(camera, "camera", name, expected, formatNumber(fallback));
    return static_cast<float>(fallback);
}

// renderer.ini's quality keys; absent ones stay unset so the quality decides them, unusable
// ones are warned about and left to the quality too.
RenderRequest readRenderRequest(const Settings& renderer) {
    RenderRequest request;
    if (auto quality = parseRenderQuality(renderer.getString("renderer", "quality", "auto"))) {
        request.quality = *quality;
    } else {
        warnUnusable(renderer, "renderer", "quality", "auto, low or high", "auto");
    }
    if (!renderer.getString("renderer", "samples", "").empty()) {
        const long samples = renderer.getInteger("renderer", "samples", -1);
        if (samples == 0 || samples == 2 || samples == 4) {
            request.samples = static_cast<int>(samples);
        } else {
            warnUnusable(renderer, "renderer", "samples", "0, 2 or 4", "the quality's");
        }
    }
    if (!renderer.getString("renderer", "render_scale", "").empty()) {
        const double scale = renderer.getReal("renderer", "render_scale", -1.0);
        if (scale >= 0.25 && scale <= 1.0) {
            request.renderScale = static_cast<float>(scale);
        } else {
            warnUnusable(renderer, "renderer", "render_scale", "0.25 to 1", "the quality's");
        }
    }
    return request;
}
}  // namespace

StartupSettings readStartupSettings(const Settings& window, const Settings& camera, const Settings& renderer) {
    StartupSettings s;
    s.width = windowSide(window, "width");
    s.height = windowSide(window, "height");
    s.refreshRate = static_cast<int>(window.getInteger("window", "refresh_rate", 60));
    s.fullscreen = window.getBoolean("window", "fullscreen", false);
    s.title = window.getString("window", "title", "VeskGloamer");

    s.fov = cameraValue(camera, "fov", 60.0, [](float v) { return v > 0.0f && v < 180.0f; },
                        "degrees above 0 and below 180");
    s.nearPlane = cameraValue(camera, "near", 0.1, [](float v) { return v > 0.0f; }, "a distance above 0");
    s.farPlane = cameraValue(camera, "far", 100.0, [](float v) { return v > 0.0f; }, "a distance above near");
    if (s.farPlane <= s.nearPlane) {
        // The clip range must not be empty or inverted: the default pair is always usable.
        const bool farGiven = !camera.getString("camera", "far", "").empty();
        warnUnusable(camera, "camera", farGiven ? "far" : "near", farGiven ? "a distance above near" : "a distance below far",
                     "near 0.1 and far 100");
        s.nearPlane = 0.1f;
        s.farPlane = 100.0f;
    }
    auto anyFinite = [](float) { return true; };
    s.orbitYaw = cameraValue(camera, "yaw", 0.0, anyFinite, "a finite angle in radians");
    s.orbitPitch = cameraValue(camera, "pitch", 0.0, anyFinite, "a finite angle in radians");

    s.backfaceCulling = renderer.getBoolean("renderer", "backface_culling", false);
    s.normals = renderer.getBoolean("renderer", "normals", false);
    s.texcoords = renderer.getBoolean("renderer", "texcoords", false);
    s.depthTest = renderer.getBoolean("renderer", "depthtest", true);
    s.render = readRenderRequest(renderer);
    return s;
}
