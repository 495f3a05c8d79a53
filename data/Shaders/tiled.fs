#version 330 core
// One-unit tiles laid from the block's top-left corner: the top row in "topTexture" when
// "hasTop" is set, every other row in "texture1". A bottom row or right-hand column of less
// than a unit holds a whole tile squashed to fit, as the level's separate tiles once were.
// Repetition is worked out here (not by GL_REPEAT) so that a tile can be one cell of a
// sheet, and pictures keep the clamped wrapping every other sprite relies on.
in vec2 blockCoord;

uniform sampler2D texture1;
uniform sampler2D topTexture;
uniform int hasTop;
uniform vec2 size;
uniform vec2 TexCoordShift;
uniform mat2 scale;
uniform vec2 topShift;
uniform mat2 topScale;
uniform float red;
uniform float green;
uniform float blue;
uniform float alpha;

out vec4 fragColour;

// Sizes within this of a whole number are whole: 2.0000001 units is two tiles, not three.
const float kWhole = 0.0001;
// Just under 1: a coordinate of exactly 1 falls on the clamped picture's border.
const float kLast = 0.99999;

void main() {
    vec2 tiles = max(ceil(size - kWhole), vec2(1.0));
    // x from the left, y from the top.
    vec2 fromCorner = vec2(blockCoord.x, size.y - blockCoord.y);
    vec2 tile = clamp(floor(fromCorner), vec2(0.0), tiles - 1.0);
    vec2 extent = max(min(vec2(1.0), size - tile), vec2(kWhole));
    vec2 within = (fromCorner - tile) / extent;
    // Pictures are uploaded upside down: v = 1 is a tile's top.
    vec2 uv = clamp(vec2(within.x, 1.0 - within.y), 0.0, kLast);

    vec4 fill = texture(texture1, TexCoordShift + scale * uv);
    vec4 top = texture(topTexture, topShift + topScale * uv);
    vec4 picture = (hasTop != 0 && tile.y == 0.0) ? top : fill;
    fragColour = picture * vec4(red, green, blue, alpha);
}
