#version 410 core
// The full-screen quad of the outline composite.
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 texCoord;

out vec2 screenUv;

void main() {
    screenUv = texCoord;
    gl_Position = vec4(position, 1.0);
}
