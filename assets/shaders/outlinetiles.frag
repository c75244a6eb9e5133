#version 410 core
// The outline's coarse map, one fragment per block of tileSize x tileSize target pixels.
// Step 0: 1 where any pixel of the block is marked (alpha 1 in the scene's second output).
// Step 1: 1 where the block or one within reachBlocks blocks of it is 1 in the map of step 0.
uniform sampler2D source;
uniform int step;
uniform int tileSize;
uniform int reachBlocks;

layout(location = 0) out vec4 fragColor;

void main() {
    ivec2 block = ivec2(gl_FragCoord.xy);
    float marks = 0.0;
    if (step == 0) {
        // Each linear fetch at the corner shared by four pixels averages them, so a quarter of
        // the fetches see every pixel; past the target's edge the clamp repeats its last pixels.
        vec2 texel = 1.0 / vec2(textureSize(source, 0));
        vec2 first = vec2(block * tileSize);
        for (int y = 0; y < tileSize; y += 2) {
            for (int x = 0; x < tileSize; x += 2) {
                marks += texture(source, (first + vec2(x, y) + 1.0) * texel).a;
            }
        }
    } else {
        ivec2 last = textureSize(source, 0) - 1;
        for (int y = -reachBlocks; y <= reachBlocks; ++y) {
            for (int x = -reachBlocks; x <= reachBlocks; ++x) {
                marks += texelFetch(source, clamp(block + ivec2(x, y), ivec2(0), last), 0).r;
            }
        }
    }
    fragColor = vec4(marks > 0.0 ? 1.0 : 0.0, 0.0, 0.0, 1.0);
}
