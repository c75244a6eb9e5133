#version 410 core
// Levels by camera distance. Each edge's level depends only on that edge, so two patches
// sharing an edge always agree on it and no cracks open between them.
layout(vertices = 4) out;

in vec3 tcPosition[];
out vec3 tePosition[];

uniform vec3 cameraPos;
uniform float minTessLevel;
uniform float maxTessLevel;
uniform float tessRange;
uniform bool fogEnabled;
uniform float fogEnd;

float levelAt(vec3 a, vec3 b) {
    vec3 mid = 0.5 * (a + b);
    // Horizontal distance: the grid is flat, the camera's height must not coarsen the ground beneath it.
    float d = distance(mid.xz, cameraPos.xz);
    // Full detail within tessRange, then falling with the distance: a step of the ground keeps
    // about the same size on screen, so far ground is not cut finer than near ground.
    return clamp(maxTessLevel * tessRange / max(d, tessRange), minTessLevel, maxTessLevel);
}

// Horizontal distance from the camera to the nearest point of the rectangle lo..hi.
float nearestDistance(vec2 lo, vec2 hi) {
    return distance(clamp(cameraPos.xz, lo, hi), cameraPos.xz);
}

// Ground wholly beyond the fog's end is drawn in the fog colour alone: no detail to tessellate.
bool fogged(vec2 lo, vec2 hi) {
    return fogEnabled && nearestDistance(lo, hi) > fogEnd;
}

float edgeLevel(vec3 a, vec3 b) {
    return fogged(min(a.xz, b.xz), max(a.xz, b.xz)) ? 1.0 : levelAt(a, b);
}

void main() {
    tePosition[gl_InvocationID] = tcPosition[gl_InvocationID];
    if (gl_InvocationID == 0) {
        // Corners: 0 (x0, z0), 1 (x0, z1), 2 (x1, z1), 3 (x1, z0); u runs along x, v along z.
        vec3 c0 = tcPosition[0], c1 = tcPosition[1], c2 = tcPosition[2], c3 = tcPosition[3];
        gl_TessLevelOuter[0] = edgeLevel(c0, c1);  // u = 0
        gl_TessLevelOuter[1] = edgeLevel(c0, c3);  // v = 0
        gl_TessLevelOuter[2] = edgeLevel(c3, c2);  // u = 1
        gl_TessLevelOuter[3] = edgeLevel(c1, c2);  // v = 1
        // The inside keeps its full detail while any part of the patch is in sight through the fog.
        bool hidden = fogged(min(c0.xz, c2.xz), max(c0.xz, c2.xz));
        gl_TessLevelInner[0] = hidden ? 1.0 : max(levelAt(c0, c3), levelAt(c1, c2));
        gl_TessLevelInner[1] = hidden ? 1.0 : max(levelAt(c0, c1), levelAt(c3, c2));
    }
}
