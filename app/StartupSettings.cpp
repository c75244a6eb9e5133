#include "app/StartupSettings.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {
// Absent or unreadable numbers stay unset, so the quality decides them.
RenderRequest readRenderRequest(const Settings& renderer) {
    RenderRequest request;
    request.quality = parseRenderQuality(renderer.getString("renderer", "quality", "auto"));
    const long samples = renderer.getInteger("renderer", "samples", LONG_MIN);
    if (samples != LONG_MIN) request.samples = supportedSamples(samples);
    const double scale = renderer.getReal("renderer", "render_scale", std::numeric_limits<double>::quiet_NaN());
    if (!std::isnan(scale)) request.renderScale = clampRenderScale(scale);
    return request;
}
}  // namespace

StartupSettings readStartupSettings(const Settings& window, const Settings& camera, const Settings& renderer) {
    StartupSettings s;
    s.width = static_cast<int>(window.getInteger("window", "width", 800));
    s.height = static_cast<int>(window.getInteger("window", "height", 800));
    s.refreshRate = static_cast<int>(window.getInteger("window", "refresh_rate", 60));
    s.fullscreen = window.getBoolean("window", "fullscreen", false);
    s.title = window.getString("window", "title", "VeskGloamer");
    s.fov = static_cast<float>(camera.getReal("camera", "fov", 60.0));
    s.nearPlane = static_cast<float>(camera.getReal("camera", "near", 0.1));
    s.farPlane = static_cast<float>(camera.getReal("camera", "far", 100.0));
    s.orbitYaw = static_cast<float>(camera.getReal("camera", "yaw", 0.0));
    s.orbitPitch = static_cast<float>(camera.getReal("camera", "pitch", 0.0));
    s.backfaceCulling = renderer.getBoolean("renderer", "backface_culling", false);
    s.normals = renderer.getBoolean("renderer", "normals", false);
    s.texcoords = renderer.getBoolean("renderer", "texcoords", false);
    s.depthTest = renderer.getBoolean("renderer", "depthtest", true);
    s.render = readRenderRequest(renderer);
    return s;
}
