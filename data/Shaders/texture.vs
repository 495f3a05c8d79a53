#version 330 core
// Textured quads: sprites, particles, the loading screen.
// "scale" and "TexCoordShift" pick one cell of a sprite sheet out of the whole image.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 colour;  // part of the shared vertex layout; unused here
layout(location = 2) in vec2 texCoord;

uniform mat4 transform;
uniform mat2 scale;
uniform vec2 TexCoordShift;

out vec2 cellCoord;

void main() {
    gl_Position = transform * vec4(position, 1.0);
    cellCoord = scale * texCoord + TexCoordShift;
}
