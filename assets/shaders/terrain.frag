#version 410 core
// The ground lit like the scene objects: ambient, moonlight, lantern, street lamp and pickup
// flash, then linear fog. Output 0 is the colour, output 1 the surface normal for the outline pass.
in vec3 worldPos;
in vec2 groundUv;

layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragNormal;

struct DirectionalLight {
    vec3 color;
    vec3 direction;
};
struct PointLight {
    vec3 color;
    vec3 position;
    vec3 attenuation;
    bool enabled;
};

uniform vec3 cameraPos;
uniform sampler2D heightmapTexture;
uniform sampler2D groundTexture;
uniform float terrainSize;
uniform float maxHeight;
uniform vec3 globalAmbientLight;
uniform DirectionalLight dirL;
uniform PointLight pointL;
uniform PointLight streetLampL;
uniform PointLight pickupL;
uniform bool fogEnabled;
uniform float fogStart;
uniform float fogEnd;
uniform vec3 fogColor;
uniform bool isWireframe;

// World units per repeat of the ground texture: about a stride, so it reads as soil underfoot.
const float groundTile = 4.0;
const float ambientWeight = 0.1;
const float diffuseWeight = 0.8;
const float specularWeight = 0.05;
const float shininess = 8.0;

// Smooth normal from the heightmap's neighbours (central differences, one texel apart).
vec3 groundNormal() {
    vec2 size = vec2(textureSize(heightmapTexture, 0));
    vec2 uv = clamp((worldPos.xz + terrainSize / 2.0) / terrainSize, 0.0, 1.0);
    vec2 texel = 1.0 / size;
    float hl = textureLod(heightmapTexture, uv - vec2(texel.x, 0.0), 0.0).r;
    float hr = textureLod(heightmapTexture, uv + vec2(texel.x, 0.0), 0.0).r;
    float hd = textureLod(heightmapTexture, uv - vec2(0.0, texel.y), 0.0).r;
    float hu = textureLod(heightmapTexture, uv + vec2(0.0, texel.y), 0.0).r;
    vec2 step = 2.0 * terrainSize / size;
    return normalize(vec3(-(hr - hl) * maxHeight / step.x, 1.0, -(hu - hd) * maxHeight / step.y));
}

vec3 pointContribution(PointLight light, vec3 n, vec3 v, vec3 albedo) {
    if (!light.enabled) return vec3(0.0);
    vec3 toLight = light.position - worldPos;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-4);
    float att = 1.0 / max(light.attenuation.x + light.attenuation.y * d + light.attenuation.z * d * d, 1e-4);
    float diff = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float spec = diff > 0.0 ? pow(max(dot(n, h), 0.0), shininess) : 0.0;
    return att * light.color * (diffuseWeight * diff * albedo + specularWeight * spec);
}

void main() {
    vec3 n = groundNormal();
    vec3 albedo = texture(groundTexture, groundUv / groundTile).rgb;
    vec3 v = normalize(cameraPos - worldPos);

    vec3 color = globalAmbientLight * albedo + ambientWeight * albedo * dirL.color;
    color += dirL.color * diffuseWeight * max(dot(n, -normalize(dirL.direction)), 0.0) * albedo;
    color += pointContribution(pointL, n, v, albedo);
    color += pointContribution(streetLampL, n, v, albedo);
    color += pointContribution(pickupL, n, v, albedo);

    if (isWireframe) color = vec3(0.3, 0.8, 0.3);

    if (fogEnabled) {
        float d = distance(cameraPos, worldPos);
        float f = clamp((d - fogStart) / max(fogEnd - fogStart, 1e-4), 0.0, 1.0);
        color = mix(color, fogColor, f);
    }
    fragColor = vec4(color, 1.0);
    fragNormal = vec4(n, 0.0);
}
