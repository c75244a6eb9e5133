#version 410 core
// Flat patch corners on the grid; heights are added after tessellation.
layout(location = 0) in vec3 position;

out vec3 tcPosition;

void main() {
    tcPosition = position;
}
