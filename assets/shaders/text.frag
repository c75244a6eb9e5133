#version 410 core
// HUD text: the atlas holds white glyphs whose coverage is the alpha channel.
in vec2 glyphCoord;

uniform sampler2D textTexture;
uniform vec3 textColor;

out vec4 fragColor;

void main() {
    vec4 texel = texture(textTexture, glyphCoord);
    fragColor = vec4(textColor * texel.rgb, texel.a);
}
