#version 330 core
// The colour factors are the colour.
uniform float red;
uniform float green;
uniform float blue;
uniform float alpha;

out vec4 fragColour;

void main() {
    fragColour = vec4(red, green, blue, alpha);
}
