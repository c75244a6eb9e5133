#version 410 core
// The outline composite: the scene's colour, plus an outline in outlineColor round the pixels the
// scene program marked (alpha 1 in output 1) while drawing the targeted object. The outline lies
// outside the silhouette, outlineWidth pixels wide, with a soft outer edge.
in vec2 screenUv;

uniform sampler2D colorTexture;
uniform sampler2D normalTexture;  // rgb surface normal, a = outline mark
uniform vec2 viewportSize;        // size of the off-screen target in pixels
uniform float outlineWidth;       // in target pixels
uniform int searchReach;          // no mark farther along either axis can tint a pixel
uniform vec3 outlineColor;
uniform sampler2D nearMarks;      // per block of tileSize pixels: 1 where a mark may be in reach
uniform bool nearMarksKnown;      // false: the map could not be made, so search everywhere
uniform int tileSize;

layout(location = 0) out vec4 fragColor;

bool markedAt(ivec2 pixel, ivec2 size) {
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= size.x || pixel.y >= size.y) return false;
    return texelFetch(normalTexture, pixel, 0).a > 0.5;
}

void main() {
    vec3 scene = texture(colorTexture, screenUv).rgb;
    ivec2 size = textureSize(normalTexture, 0);
    ivec2 here = ivec2(screenUv * vec2(size));

    // The coarse map first: no mark within reach of this pixel's block means no outline here.
    // Almost every pixel stops at this one fetch.
    if (nearMarksKnown && texelFetch(nearMarks, here / tileSize, 0).r < 0.5) {
        fragColor = vec4(scene, 1.0);
        return;
    }
    if (markedAt(here, size)) {
        fragColor = vec4(scene, 1.0);
        return;
    }

    // Distance to the nearest marked pixel decides the coverage of the outline here; marks at
    // width + 0.5 or farther cannot tint it, so they are not looked at.
    float limit = outlineWidth + 0.5;
    float nearest = limit;
    for (int y = -searchReach; y <= searchReach; ++y) {
        for (int x = -searchReach; x <= searchReach; ++x) {
            float d = length(vec2(x, y));
            if (d < nearest && markedAt(here + ivec2(x, y), size)) nearest = d;
        }
    }
    fragColor = vec4(mix(scene, outlineColor, clamp(limit - nearest, 0.0, 1.0)), 1.0);
}
