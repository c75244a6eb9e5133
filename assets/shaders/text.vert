#version 410 core
// HUD text: glyph quads already in normalised device coordinates.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 atlasCoord;

out vec2 glyphCoord;

void main() {
    glyphCoord = atlasCoord;
    gl_Position = vec4(position, 0.0, 1.0);
}
