#version 410 core
// The outline composite: the scene's colour, plus an outline in outlineColor round the pixels the
// scene program marked (alpha 1 in output 1) while drawing the targeted object. The outline lies
// outside the silhouette, about two pixels wide at 800 x 800 and proportionally wider on larger
// targets, with a soft outer edge.
in vec2 screenUv;

uniform sampler2D colorTexture;
uniform sampler2D normalTexture;  // rgb surface normal, a = outline mark
uniform vec2 viewportSize;        // size of the off-screen target in pixels
uniform vec3 outlineColor;

layout(location = 0) out vec4 fragColor;

// Widest outline in target pixels, however large the window.
const int maxReach = 6;

bool markedAt(ivec2 pixel, ivec2 size) {
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= size.x || pixel.y >= size.y) return false;
    return texelFetch(normalTexture, pixel, 0).a > 0.5;
}

void main() {
    vec3 scene = texture(colorTexture, screenUv).rgb;
    ivec2 size = textureSize(normalTexture, 0);
    ivec2 here = ivec2(screenUv * vec2(size));
    float width = clamp(2.0 * min(viewportSize.x, viewportSize.y) / 800.0, 1.5, float(maxReach) - 1.0);
    int reach = int(ceil(width)) + 1;

    if (markedAt(here, size)) {
        fragColor = vec4(scene, 1.0);
        return;
    }

    // Quick look first: with linear filtering one fetch averages a 2 x 2 block, so the whole
    // square round this pixel is covered by a quarter of the fetches. Almost every pixel stops here.
    vec2 texel = 1.0 / vec2(size);
    float nearby = 0.0;
    for (int y = -reach; y <= reach; y += 2) {
        for (int x = -reach; x <= reach; x += 2) {
            nearby += texture(normalTexture, (vec2(here) + vec2(x, y) + 1.0) * texel).a;
        }
    }
    if (nearby <= 0.0) {
        fragColor = vec4(scene, 1.0);
        return;
    }

    // Distance to the nearest marked pixel decides the coverage of the outline here.
    float nearest = 1e6;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            if (markedAt(here + ivec2(x, y), size)) nearest = min(nearest, length(vec2(x, y)));
        }
    }
    float coverage = clamp(width + 0.5 - nearest, 0.0, 1.0);
    fragColor = vec4(mix(scene, outlineColor, coverage), 1.0);
}
