#version 410 core
// Stars from the cube map, a pale moon with a soft halo, then a mix towards the fog colour so the
// horizon meets the fogged landscape.
in vec3 skyDirection;

uniform samplerCube skybox;
uniform vec3 moonPosition;     // unit direction towards the moon
uniform float moonBrightness;
uniform bool fogEnabled;
uniform vec3 fogColor;
uniform float fogIntensity;    // 0 clear sky .. 1 all fog

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragNormal;

// Angular radius of the moon's disc, radians (about 1.7 degrees).
const float moonRadius = 0.03;

// Soft dark patches (the maria) on the disc, from coordinates across it (-1..1).
float maria(vec2 p) {
    float d = 0.0;
    d += 0.30 * (1.0 - smoothstep(0.10, 0.45, length(p - vec2(-0.25, 0.20))));
    d += 0.22 * (1.0 - smoothstep(0.05, 0.35, length(p - vec2(0.28, 0.32))));
    d += 0.25 * (1.0 - smoothstep(0.08, 0.40, length(p - vec2(0.10, -0.30))));
    d += 0.12 * (1.0 - smoothstep(0.00, 0.18, length(p - vec2(-0.45, -0.35))));
    return d;
}

void main() {
    vec3 dir = normalize(skyDirection);
    vec3 color = texture(skybox, dir).rgb;

    vec3 moonDir = normalize(moonPosition);
    float angle = acos(clamp(dot(dir, moonDir), -1.0, 1.0));

    // Coordinates across the disc in a frame around the moon's direction.
    vec3 side = normalize(cross(abs(moonDir.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), moonDir));
    vec3 up = cross(moonDir, side);
    vec2 p = vec2(dot(dir, side), dot(dir, up)) / moonRadius;

    float disc = 1.0 - smoothstep(moonRadius * 0.9, moonRadius, angle);
    // Limb darkening and the patches, so the disc reads as a sphere rather than a flat dot.
    float limb = sqrt(max(1.0 - dot(p, p), 0.0));
    vec3 moon = vec3(0.86, 0.88, 0.82) * (0.75 + 0.25 * limb) * (1.0 - maria(p));
    // A tight bright ring and a wide faint glow.
    float halo = 0.35 * exp(-angle * angle / (2.0 * 0.05 * 0.05)) + 0.12 * exp(-angle / 0.25);
    vec3 haloColor = vec3(0.45, 0.52, 0.68) * halo;

    color = mix(color, moon * moonBrightness * 0.8, disc) + haloColor * moonBrightness * 0.3 * (1.0 - disc);

    if (fogEnabled) color = mix(color, fogColor, clamp(fogIntensity, 0.0, 1.0));

    fragColor = vec4(color, 1.0);
    // The sky is never the outlined object.
    fragNormal = vec4(0.0);
}
