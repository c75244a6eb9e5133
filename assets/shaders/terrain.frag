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
    bool enabled;
    vec3 color;
    vec3 position;
    vec3 attenuation;
};

uniform vec3 cameraPos;
uniform sampler2D heightmapTexture;
uniform sampler2D groundTexture;
// Per heightmap texel: (height at x + 1 - height at x - 1, the same along y).
uniform sampler2D slopeTexture;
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

// World units per repeat of the ground texture: its soil patches read as a few steps across.
const float groundTile = 6.0;
// Ambient, diffuse and specular weights of the ground, as materialCoefficients are for objects.
// Its shininess is 4: phong squares twice.
const vec3 groundCoefficients = vec3(0.1, 0.8, 0.05);

// Smooth normal from the heightmap's neighbours (central differences, one texel apart), read from
// the slope texture: its bilinear value is exactly the difference of the two bilinear heights.
vec3 groundNormal() {
    vec2 size = vec2(textureSize(heightmapTexture, 0));
    vec2 uv = clamp((worldPos.xz + terrainSize / 2.0) / terrainSize, 0.0, 1.0);
    vec2 slope = textureLod(slopeTexture, uv, 0.0).rg;
    vec2 span = 2.0 * terrainSize / size;
    return normalize(vec3(-slope.x * maxHeight / span.x, 1.0, -slope.y * maxHeight / span.y));
}

// On software GL every fragment runs every line of this program: an if runs both of its sides,
// and a loop costs more than the light inside it, even when no fragment enters it. So the lights
// are straight-line code, each kept by a select on whether it is lit, and so are the branches.

vec3 phong(vec3 lightColor, vec3 toLight, vec3 n, vec3 toEye, vec3 albedo) {
    float diffuse = max(dot(n, toLight), 0.0);
    // No highlight on a face turned away from the light.
    float facing = max(dot(reflect(-toLight, n), toEye), 0.0);
    float facing2 = facing * facing;
    float specular = diffuse > 0.0 ? facing2 * facing2 : 0.0;
    return lightColor * (groundCoefficients.x * albedo + groundCoefficients.y * diffuse * albedo +
                         groundCoefficients.z * specular);
}

vec3 pointLight(PointLight l, vec3 n, vec3 toEye, vec3 albedo) {
    vec3 offset = l.position - worldPos;
    float d = length(offset);
    float falloff = l.attenuation.x + l.attenuation.y * d + l.attenuation.z * d * d;
    return phong(l.color, offset / max(d, 1e-4), n, toEye, albedo) / max(falloff, 1e-4);
}

// The lantern and the pickup flash. The street lamp is not among them: with the power on it is
// lit once, in lampPool.
vec3 pointLights(vec3 n, vec3 toEye, vec3 albedo) {
    vec3 lantern = pointL.enabled ? pointLight(pointL, n, toEye, albedo) : vec3(0.0);
    vec3 flash = pickupL.enabled ? pointLight(pickupL, n, toEye, albedo) : vec3(0.0);
    return lantern + flash;
}

// ---- Power on: lamp pool (begin) ----
// The lit street lamp's own light read through the fog as a light source's is (fogged much less
// than the visibility says), plus a soft cone straight down round its foot: a pool of light on the
// ground that shows from 20 m. Added on top of the colour already fogged, which holds no lamplight.
vec3 lampPool(vec3 n, vec3 toEye, vec3 albedo, float visibility) {
    vec3 lamp = pointLight(streetLampL, n, toEye, albedo);
    float across = length(worldPos.xz - streetLampL.position.xz);
    float cone = (1.0 - smoothstep(3.0, 8.0, across)) * max(n.y, 0.0);
    vec3 pool = albedo * streetLampL.color * 0.6 * cone;
    float seen = pow(visibility, 0.35);
    return (lamp + pool) * seen;
}
// ---- Power on: lamp pool (end) ----

void main() {
    float d = distance(cameraPos, worldPos);
    float visibility = fogEnabled ? clamp((fogEnd - d) / max(fogEnd - fogStart, 1e-4), 0.0, 1.0) : 1.0;

    // Shaded even where the fog hides it completely.
    vec3 n = groundNormal();
    vec3 albedo = texture(groundTexture, groundUv / groundTile).rgb;
    vec3 toEye = normalize(cameraPos - worldPos);
    vec3 lit = albedo * globalAmbientLight;
    lit += phong(dirL.color, normalize(-dirL.direction), n, toEye, albedo);
    lit += pointLights(n, toEye, albedo);
    vec3 color = mix(fogColor, lit, visibility);
    // ---- Power on: lamp pool (begin) ----
    // Worked out for every fragment and kept only with the power on: cheaper on software GL than
    // a loop that no fragment enters before the power.
    color += streetLampL.enabled ? lampPool(n, toEye, albedo, visibility) : vec3(0.0);
    // ---- Power on (end) ----
    if (isWireframe) color = vec3(0.2, 1.0, 0.4);

    fragColor = vec4(color, 1.0);
    // The ground is never the outlined target.
    fragNormal = vec4(n, 0.0);
}
