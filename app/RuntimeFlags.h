#pragma once
// The process-wide toggles and tunables that keys change and renderers read.
#include "game/Difficulty.h"
#include "render/Fog.h"

#include <cstdint>
#include <glm/vec3.hpp>

struct RuntimeFlags {
    bool frustumCulling = true;
    bool outlines = true;
    bool fogEnabled = true;
    bool physicsCamera = true;
    float fogStart = 1.0f;
    float fogEnd = 24.0f;
    glm::vec3 fogColor{0.05f, 0.05f, 0.1f};
    float skyboxFog = 1.0f;
    float orbitDistance = 5.0f;
    float pickDistance = 8.0f;
    bool distortion = true;
    bool backfaceCulling = false;  // overwritten from renderer.ini at start-up
    bool drawNormals = false;      // renderer.ini "normals"
    bool drawTexcoords = false;    // renderer.ini "texcoords"
    bool showGrid = false;
    bool wireframe = false;
    bool terrainWireframe = false;
    bool debugMode = false;

    // The fog fields as the scene and terrain programs take them.
    Fog fog() const { return {fogEnabled, fogStart, fogEnd, fogColor}; }
};

extern RuntimeFlags flags;
