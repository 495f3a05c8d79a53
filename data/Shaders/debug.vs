#version 330 core
// Collider outlines.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 colour;  // part of the shared vertex layout; unused here

uniform mat4 transform;

void main() {
    gl_Position = transform * vec4(position, 1.0);
}
