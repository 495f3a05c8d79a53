#version 330 core
// Outlines are drawn opaque over the finished picture; a lime green stands out against
// the sky and the level art alike.
out vec4 fragColour;

void main() {
    fragColour = vec4(0.35, 1.0, 0.2, 1.0);
}
