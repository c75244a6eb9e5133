#version 410 core
// Levels by camera distance. Each edge's level depends only on that edge's midpoint, so two
// patches sharing an edge always agree on it and no cracks open between them.
layout(vertices = 4) out;

in vec3 tcPosition[];
out vec3 tePosition[];

uniform vec3 cameraPos;
uniform float minTessLevel;
uniform float maxTessLevel;
uniform float tessRange;

float levelAt(vec3 a, vec3 b) {
    vec3 mid = 0.5 * (a + b);
    // Horizontal distance: the grid is flat, the camera's height must not coarsen the ground beneath it.
    float d = distance(mid.xz, cameraPos.xz);
    float t = clamp(d / tessRange, 0.0, 1.0);
    return mix(maxTessLevel, minTessLevel, t);
}

void main() {
    tePosition[gl_InvocationID] = tcPosition[gl_InvocationID];
    if (gl_InvocationID == 0) {
        // Corners: 0 (x0, z0), 1 (x0, z1), 2 (x1, z1), 3 (x1, z0); u runs along x, v along z.
        float e0 = levelAt(tcPosition[0], tcPosition[1]);  // u = 0
        float e1 = levelAt(tcPosition[0], tcPosition[3]);  // v = 0
        float e2 = levelAt(tcPosition[3], tcPosition[2]);  // u = 1
        float e3 = levelAt(tcPosition[1], tcPosition[2]);  // v = 1
        gl_TessLevelOuter[0] = e0;
        gl_TessLevelOuter[1] = e1;
        gl_TessLevelOuter[2] = e2;
        gl_TessLevelOuter[3] = e3;
        gl_TessLevelInner[0] = max(e1, e3);
        gl_TessLevelInner[1] = max(e0, e2);
    }
}
