#version 330 core
// The colour factors tint and fade the picture: (1, 1, 1, 1) leaves it unchanged.
in vec2 cellCoord;

uniform sampler2D texture1;
uniform float red;
uniform float green;
uniform float blue;
uniform float alpha;

out vec4 fragColour;

void main() {
    fragColour = texture(texture1, cellCoord) * vec4(red, green, blue, alpha);
}
