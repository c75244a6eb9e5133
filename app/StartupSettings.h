#pragma once
// The values start-up takes from the three settings files, with their defaults.
#include "app/Settings.h"
#include "render/RenderQuality.h"

#include <string>

struct StartupSettings {
    // window.ini [window]
    int width = 800;
    int height = 800;
    int refreshRate = 60;
    bool fullscreen = false;
    std::string title = "VeskGloamer";
    // camera.ini [camera]: degrees for fov, radians for the orbit camera's yaw and pitch
    float fov = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    float orbitYaw = 0.0f;
    float orbitPitch = 0.0f;
    // renderer.ini [renderer]
    bool backfaceCulling = false;
    bool normals = false;
    bool texcoords = false;
    bool depthTest = true;
    // renderer.ini [renderer] quality, samples, render_scale, target_fps (resolved once the GL renderer is known)
    RenderRequest render;

    float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

StartupSettings readStartupSettings(const Settings& window, const Settings& camera, const Settings& renderer);
