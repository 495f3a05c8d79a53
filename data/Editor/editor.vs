#version 330 core
// The editor's windows: triangles in display pixels, each corner with its own colour and a
// place in a texture (the font atlas, or a picture a window shows).
in vec2 Position;
in vec2 UV;
in vec4 Color;

uniform mat4 ProjMtx;

out vec2 fragmentUV;
out vec4 fragmentColour;

void main() {
    fragmentUV = UV;
    fragmentColour = Color;
    gl_Position = ProjMtx * vec4(Position, 0.0, 1.0);
}
