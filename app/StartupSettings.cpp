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

// The narrowest field of view the cameras take (degrees): below it the projection's scale
// overflows towards infinity long before the view is of any use.
constexpr float kMinFieldOfView = 1.0f;
// Largest far / near ratio. With a 24-bit depth buffer the depth step at distance z is about
// z * z / (near * 2^24), so at the far plane it is (far / near) / 2^24 of the distance: 0.6 % at
// 100000, where surfaces still separate; towards 2^24 nothing far away can be told apart.
// The shipped 0.1 to 100 is 1000.
constexpr double kMaxFarNearRatio = 100000.0;
// Largest far distance: the projection multiplies far by near, which must stay a finite float.
constexpr float kMaxFarPlane = 1.0e6f;

// The frame rates an automatic render scale can aim at: below 10 the game is no longer playable
// whatever the scale, above 500 every renderer misses it and the scene sits at the floor.
constexpr double kMinTargetFps = 10.0;
constexpr double kMaxTargetFps = 500.0;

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
    const std::string scaleText = renderer.getString("renderer", "render_scale", "");
    if (parseRenderQuality(scaleText) == RenderQuality::Auto) {
        request.autoRenderScale = true;
    } else if (!scaleText.empty()) {
        const double scale = renderer.getReal("renderer", "render_scale", -1.0);
        if (scale >= 0.25 && scale <= 1.0) {
            request.renderScale = static_cast<float>(scale);
        } else {
            warnUnusable(renderer, "renderer", "render_scale", "auto or 0.25 to 1", "the quality's");
        }
    }
    if (!renderer.getString("renderer", "target_fps", "").empty()) {
        const double fps = renderer.getReal("renderer", "target_fps", -1.0);
        if (fps >= kMinTargetFps && fps <= kMaxTargetFps) {
            request.targetFps = static_cast<float>(fps);
        } else {
            warnUnusable(renderer, "renderer", "target_fps",
                         formatNumber(kMinTargetFps) + " to " + formatNumber(kMaxTargetFps) + " frames a second", "60");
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
    if (s.fov < kMinFieldOfView) {
        warnUnusable(camera, "camera", "fov", "at least 1 degree", "60");
        s.fov = 60.0f;
    }
    s.nearPlane = cameraValue(camera, "near", 0.1, [](float v) { return v > 0.0f; }, "a distance above 0");
    s.farPlane = cameraValue(camera, "far", 100.0, [](float v) { return v > 0.0f; }, "a distance above near");
    // The clip range must not be empty or inverted, nor deeper than the depth buffer resolves:
    // the default pair is always usable.
    const bool farGiven = !camera.getString("camera", "far", "").empty();
    const char* clipProblem = nullptr;
    if (s.farPlane > kMaxFarPlane) {
        clipProblem = "a distance up to 1000000";
    } else if (s.farPlane <= s.nearPlane) {
        clipProblem = farGiven ? "a distance above near" : "a distance below far";
    } else if (static_cast<double>(s.farPlane) / s.nearPlane > kMaxFarNearRatio) {
        clipProblem = farGiven ? "at most 100000 times near" : "at least far / 100000";
    }
    if (clipProblem) {
        warnUnusable(camera, "camera", farGiven ? "far" : "near", clipProblem, "near 0.1 and far 100");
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
