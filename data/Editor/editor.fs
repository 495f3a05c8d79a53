#version 330 core
// Text and widgets are white texels of the font atlas tinted by the vertex colour.
in vec2 fragmentUV;
in vec4 fragmentColour;

uniform sampler2D Texture;

out vec4 colour;

void main() {
    colour = fragmentColour * texture(Texture, fragmentUV);
}
