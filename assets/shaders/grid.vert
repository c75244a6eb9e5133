#version 410 core
// Debug grid lines in world space, coloured per vertex.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 color;

uniform mat4 viewProjMatrix;

out vec3 lineColor;

void main() {
    lineColor = color;
    gl_Position = viewProjMatrix * vec4(position, 1.0);
}
