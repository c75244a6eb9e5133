#version 410 core
// The sky cube round the camera, pushed to the far plane (depth 1.0) so everything else is in front.
layout(location = 0) in vec3 position;

uniform mat4 viewProjMatrix;  // projection x the view's rotation only

out vec3 skyDirection;

void main() {
    skyDirection = position;
    vec4 clip = viewProjMatrix * vec4(position, 1.0);
    gl_Position = clip.xyww;
}
