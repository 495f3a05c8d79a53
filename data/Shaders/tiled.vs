#version 330 core
// Tiled blocks: one quad over the whole block, whose tiles the fragment shader lays, so a
// block costs one draw however large it is.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 colour;  // part of the shared vertex layout; unused here
layout(location = 2) in vec2 texCoord;

uniform mat4 transform;
// The block's width and height in world units: one tile per unit.
uniform vec2 size;

// Units from the block's bottom-left corner.
out vec2 blockCoord;

void main() {
    gl_Position = transform * vec4(position, 1.0);
    blockCoord = texCoord * size;
}
