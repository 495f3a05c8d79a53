/*
 * Decodes UTF-8 into code points, encodes them back, and lays a line of text out as textured quads
 * from a GlyphAtlas. LayOutText walks the decoded characters twice. The first pass sums their
 * advances into the line's width, which fixes where the pen starts for the alignment. The second
 * emits two triangles per inked glyph, grows the bounding box and notes the characters the atlas
 * lacks. A character without a glyph uses the atlas's box in both passes, so the measured width
 * matches the drawn one.
 */
#include "Graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "Graphics/GlyphAtlas.h"

namespace GraphicsSystem {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr float kHalf = 0.5f;

// How many bytes follow a lead byte, and the range the first of them must be in, which rules
// out overlong forms, surrogates and code points past U+10FFFF.
struct Lead {
    int following = -1;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

// A byte matched by no case (a lone continuation byte, 0xC0, 0xC1, or 0xF5 and above) returns
// following = -1 and reads as one bad byte.
Lead LeadOf(unsigned char byte) {
    if (byte < 0x80) {
        return {0};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {1};
    }
    if (byte == 0xE0) {
        return {2, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {2, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {2};
    }
    if (byte == 0xF0) {
        return {3, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {3};
    }
    if (byte == 0xF4) {
        return {3, 0x80, 0x8F};
    }
    return {};
}

// The bits a lead byte carries, by the number of bytes that follow it.
constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
constexpr unsigned char kFollowingBits = 0x3F;

void AddVertex(std::vector<float>& vertices, float x, float y, float u, float v) {
    vertices.insert(vertices.end(), {x, y, u, v});
}
}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const Lead lead = LeadOf(byte);
        // The whole sequence must fit in the text: a lead that promises two more bytes when only
        // one is left is bad, and the loop below never reads past the end.
        bool wellFormed = lead.following >= 0 && at + lead.following < text.size();
        char32_t code = wellFormed ? (byte & kLeadBits[lead.following]) : 0;
        // For example 0xC3 0xA9: the lead keeps 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 gives
        // U+00E9. Only the first following byte has the narrowed range.
        for (int k = 1; wellFormed && k <= lead.following; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            const unsigned char low = k == 1 ? lead.low : 0x80;
            const unsigned char high = k == 1 ? lead.high : 0xBF;
            wellFormed = next >= low && next <= high;
            code = (code << 6) | (next & kFollowingBits);
        }
        if (wellFormed) {
            out.push_back(code);
            at += 1 + lead.following;
        } else {
            // One replacement per bad byte: the rest may still be read.
            out.push_back(kReplacement);
            // Advancing by one byte means a cut-off sequence such as 0xE2 0x82 at the end gives
            // two replacements: one for the lead and one for the stray continuation byte.
            ++at;
        }
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t code : text) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

TextLayout LayOutText(const std::string& text, const GlyphAtlas& atlas, float height,
                      TextAlignment alignment) {
    TextLayout layout;
    // The negated test also rejects a NaN height, which fails every comparison.
    if (!atlas.IsUsable() || !(height > 0) || !std::isfinite(height)) {
        return layout;
    }
    const std::u32string characters = DecodeUtf8(text);
    // World units per picture pixel.
    const float scale = height / atlas.PixelHeight();
    float width = 0;
    // The width is measured first because the pen's start depends on the whole line. Advances
    // summing to 3 units, centred, start the pen at -1.5 and end it at 1.5.
    for (char32_t character : characters) {
        const Glyph* glyph = atlas.Find(character);
        width += (glyph ? glyph->advance : atlas.Box().advance) * scale;
    }
    layout.penStart = alignment == TextAlignment::kLeft     ? 0.0f
                      : alignment == TextAlignment::kCentre ? -width * kHalf
                                                            : -width;
    // The band from descent to ascent is centred on the anchor.
    const float baseline = -height * kHalf - atlas.Descent() * scale;

    layout.vertices.reserve(characters.size() * TextLayout::kVerticesPerGlyph *
                            TextLayout::kFloatsPerVertex);
    bool first = true;
    float pen = layout.penStart;
    for (char32_t character : characters) {
        const Glyph* found = atlas.Find(character);
        if (!found && layout.missing.find(character) == std::u32string::npos) {
            layout.missing.push_back(character);
        }
        const Glyph& glyph = found ? *found : atlas.Box();
        // A glyph without ink adds no quad and leaves the box alone, but it still moves the pen.
        if (glyph.width > 0 && glyph.height > 0) {
            const float x0 = pen + glyph.left * scale;
            const float x1 = x0 + glyph.width * scale;
            const float y1 = baseline + glyph.top * scale;
            const float y0 = y1 - glyph.height * scale;
            // glyph.x and glyph.y count pixels from the picture's left and top. v is flipped
            // because the picture is uploaded upside down, so the glyph's top row gets the larger
            // v.
            const float u0 = glyph.x / atlas.PictureWidth();
            const float u1 = (glyph.x + glyph.width) / atlas.PictureWidth();
            const float v1 = 1.0f - glyph.y / atlas.PictureHeight();
            const float v0 = 1.0f - (glyph.y + glyph.height) / atlas.PictureHeight();
            // Two counter-clockwise triangles share the diagonal from (x0, y0) to (x1, y1), giving
            // the six vertices that kVerticesPerGlyph counts.
            AddVertex(layout.vertices, x0, y0, u0, v0);
            AddVertex(layout.vertices, x1, y0, u1, v0);
            AddVertex(layout.vertices, x1, y1, u1, v1);
            AddVertex(layout.vertices, x0, y0, u0, v0);
            AddVertex(layout.vertices, x1, y1, u1, v1);
            AddVertex(layout.vertices, x0, y1, u0, v1);
            const glm::vec2 low(x0, y0);
            const glm::vec2 high(x1, y1);
            // The first quad seeds the box, so the box holds the anchor only when a quad covers
            // it, and it stays zero for a line with no quads.
            layout.low = first ? low : glm::min(layout.low, low);
            layout.high = first ? high : glm::max(layout.high, high);
            first = false;
        }
        pen += glyph.advance * scale;
    }
    layout.penEnd = pen;
    return layout;
}

}  // namespace GraphicsSystem
