#version 410 core
// Lifts each tessellated point to the ground height. The lookup is the CPU query's own:
// u from x, v from z, the nearest-lower pixel, sample * maxHeight + baseHeight, so objects
// and physics stand exactly on what is drawn.
// cw: with u along +x and v along +z the triangles face up.
layout(quads, equal_spacing, cw) in;

in vec3 tePosition[];
out vec3 worldPos;
out vec2 groundUv;

uniform mat4 viewProjMatrix;
uniform sampler2D heightmapTexture;
uniform float terrainSize;
uniform float maxHeight;
uniform float baseHeight;

float heightAt(vec2 xz) {
    ivec2 size = textureSize(heightmapTexture, 0);
    vec2 uv = clamp((xz + terrainSize / 2.0) / terrainSize, 0.0, 1.0);
    ivec2 texel = ivec2(uv * vec2(size - 1));
    return texelFetch(heightmapTexture, texel, 0).r * maxHeight + baseHeight;
}

void main() {
    vec2 tc = gl_TessCoord.xy;
    vec3 a = mix(tePosition[0], tePosition[3], tc.x);
    vec3 b = mix(tePosition[1], tePosition[2], tc.x);
    vec3 p = mix(a, b, tc.y);
    p.y = heightAt(p.xz);
    worldPos = p;
    groundUv = p.xz;
    gl_Position = viewProjMatrix * vec4(p, 1.0);
}
