#pragma once
// A line of text laid out as quads of glyphs from the glyph atlas, ready for one draw.
//
// The line is `height` world units from the font's descent to its ascent, and that band is
// centred on the anchor (the object's position) vertically. Alignment places the anchor at
// the line's left end, its middle or its right end, measured by the advances, not by the ink.
// A character without a glyph takes the atlas's box, so a missing glyph is seen, not skipped.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace GraphicsSystem {

class GlyphAtlas;

enum class TextAlignment { kLeft, kCentre, kRight };

struct TextLayout {
    // x, y (world units from the anchor) and u, v (in the picture, v = 0 its bottom row, as
    // pictures are uploaded) of each vertex: two triangles per glyph with ink.
    static constexpr int kFloatsPerVertex = 4;
    static constexpr int kVerticesPerGlyph = 6;
    std::vector<float> vertices;
    // Where the pen starts and ends, from the anchor: their difference is the advances' sum.
    float penStart = 0;
    float penEnd = 0;
    // The corners of the box holding every quad (both zero when there are none).
    glm::vec2 low{0.0f, 0.0f};
    glm::vec2 high{0.0f, 0.0f};
    // The characters drawn as the box, each once, in the order they first appear.
    std::u32string missing;

    size_t QuadCount() const { return vertices.size() / (kFloatsPerVertex * kVerticesPerGlyph); }
};

// The characters of UTF-8 text; a byte that does not begin or continue a well-formed
// character reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);

// Nothing (no quads, no pen movement) for a height that is not positive and finite or an
// atlas that is not usable.
TextLayout LayOutText(const std::string& text, const GlyphAtlas& atlas, float height,
                      TextAlignment alignment);

}  // namespace GraphicsSystem
