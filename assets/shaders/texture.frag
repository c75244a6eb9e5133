#version 410 core
// Scene objects: Phong lighting (ambient, moonlight, lantern, pickup flash, street lamp), linear fog,
// glowing lamp glass, debug colourings, and the normal + outline mark for the outline pass.

struct DirectionalLight {
    vec3 color;
    vec3 direction;  // the direction the light travels
};

struct PointLight {
    bool enabled;
    vec3 color;
    vec3 position;
    vec3 attenuation;  // constant, linear, quadratic
};

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec3 vertexColor;

uniform vec3 camera_world;
uniform vec3 globalAmbientLight;
uniform DirectionalLight dirL;
uniform PointLight pointL;
uniform PointLight pickupL;
uniform PointLight streetLampL;

uniform vec3 materialCoefficients;  // ambient, diffuse, specular weights
uniform float specularAlpha;
uniform sampler2D diffuseTexture;

uniform bool fogEnabled;
uniform float fogStart;
uniform float fogEnd;
uniform vec3 fogColor;

uniform bool draw_normals;
uniform bool draw_texcoords;
uniform bool isWireframe;
uniform bool isOutlineObject;

layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outNormal;

// On software GL every fragment runs every line of this program: an if runs both of its sides,
// and a loop costs more than the light inside it, even when no fragment enters it. So the lights
// are straight-line code, each kept by a select on whether it is lit, and so are the branches.

// facing^specularAlpha, the exponent read as a whole number from 1 to 15 (the materials use 2 and
// 3): squarings picked by the exponent's bits. A pow costs a log2 and an exp2 per fragment.
float specularPower(float facing) {
    int e = clamp(int(specularAlpha + 0.5), 1, 15);
    float f2 = facing * facing;
    float f4 = f2 * f2;
    float power = (e & 1) != 0 ? facing : 1.0;
    power *= (e & 2) != 0 ? f2 : 1.0;
    power *= (e & 4) != 0 ? f4 : 1.0;
    power *= (e & 8) != 0 ? f4 * f4 : 1.0;
    return power;
}

vec3 phong(vec3 lightColor, vec3 toLight, vec3 n, vec3 toEye, vec3 albedo) {
    float ka = materialCoefficients.x;
    float kd = materialCoefficients.y;
    float ks = materialCoefficients.z;
    float diffuse = max(dot(n, toLight), 0.0);
    // No highlight on a face turned away from the light.
    float facing = max(dot(reflect(-toLight, n), toEye), 0.0);
    float specular = diffuse > 0.0 ? specularPower(facing) : 0.0;
    return lightColor * (ka * albedo + kd * diffuse * albedo + ks * specular);
}

vec3 pointLight(PointLight l, vec3 n, vec3 toEye, vec3 albedo) {
    vec3 offset = l.position - worldPosition;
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
    float across = length(worldPosition.xz - streetLampL.position.xz);
    float below = step(worldPosition.y, streetLampL.position.y - 1.0);
    float cone = (1.0 - smoothstep(3.0, 8.0, across)) * below * max(n.y, 0.0);
    vec3 pool = albedo * streetLampL.color * 0.6 * cone;
    float seen = pow(visibility, 0.35);
    return (lamp + pool) * seen;
}
// ---- Power on: lamp pool (end) ----

void main() {
    vec3 n = normalize(worldNormal);
    float d = distance(camera_world, worldPosition);
    float visibility = fogEnabled ? clamp((fogEnd - d) / max(fogEnd - fogStart, 1e-4), 0.0, 1.0) : 1.0;

    // Every fragment is shaded, even where the fog hides it completely.
    vec4 texel = texture(diffuseTexture, uv);
    vec3 albedo = texel.rgb;
    float alpha = texel.a;
    vec3 toEye = normalize(camera_world - worldPosition);
    vec3 lit = albedo * globalAmbientLight;
    lit += phong(dirL.color, normalize(-dirL.direction), n, toEye, albedo);
    lit += pointLights(n, toEye, albedo);
    vec3 color = mix(fogColor, lit, visibility);

    // ---- Power on: lamp glass, lamp pool and lit windows (begin) ----
    // Worked out for every fragment and kept only with the power on: cheaper on software GL than
    // a loop that no fragment enters before the power.
    // Lamp glass: texels white in every channel are the street lamps' own light. With the
    // power on they shine in the lamp's colour whatever lights them, and a light source
    // carries farther through the fog than the lit surfaces round it. No other texture is this white.
    float glow = smoothstep(0.92, 0.95, min(albedo.r, min(albedo.g, albedo.b)));
    vec3 lampTint = streetLampL.color / max(max(streetLampL.color.r, streetLampL.color.g), 1e-4);
    vec3 powered = mix(color, mix(fogColor, albedo * lampTint, sqrt(visibility)), glow);
    powered += lampPool(n, toEye, albedo, visibility);
    // Window glass is painted in blue alone (no red or green, which no other texture is): dark
    // before the power is on, warm lamplight behind it after, carrying through the fog like the lamp glass.
    float window = (1.0 - smoothstep(0.01, 0.04, max(albedo.r, albedo.g))) * smoothstep(0.06, 0.1, albedo.b);
    vec3 lamplight = vec3(1.0, 0.72, 0.38) * (0.7 + 1.5 * albedo.b);
    powered = mix(powered, mix(fogColor, lamplight, sqrt(visibility)), window);
    color = streetLampL.enabled ? powered : color;
    // ---- Power on (end) ----

    // The Gloamer's eyes: texels of their ember colour (no other texture has it) shine by
    // themselves, unlit and unfogged, so its gaze shows through the dark and the fog.
    float ember = step(0.94, albedo.r) * step(albedo.b, 0.08) * step(0.2, albedo.g) * step(albedo.g, 0.5);
    color = mix(color, albedo, ember);

    if (draw_normals) color = n * 0.5 + 0.5;
    if (draw_texcoords) color = vec3(fract(uv), 0.0);
    if (isWireframe) color = vec3(0.2, 1.0, 0.4);

    // No cut-out (discard): depth is then tested before shading. Materials with see-through
    // texels are drawn last, blended by this alpha.
    outColor = vec4(color, alpha);
    outNormal = vec4(n, isOutlineObject ? 1.0 : 0.0);
}
