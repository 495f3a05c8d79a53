// Reading the glyph atlas's metrics and laying a line out from them, on a small atlas made
// here whose numbers are easy to follow. Drawing is checked on real pixels in
// tests/Integration/Text_test.cpp.
#include "Graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Graphics/GlyphAtlas.h"

namespace {

using GraphicsSystem::DecodeUtf8;
using GraphicsSystem::EncodeUtf8;
using GraphicsSystem::GlyphAtlas;
using GraphicsSystem::LayOutText;
using GraphicsSystem::TextAlignment;
using GraphicsSystem::TextLayout;

constexpr float kTolerance = 1e-5f;

// A 100 x 50 picture; glyphs 10 pixels from descent (-2) to ascent (8). 'A' advances 5 and
// 'B' 4; the box advances 7.
const char* const kMetrics =
    "# a test atlas\n"
    "picture Test 100 50\n"
    "size 10 8 -2\n"
    "glyph 32 0 0 0 0 0 0 3\n"
    "glyph 65 10 20 6 8 1 7 5\n"
    "glyph 66 20 20 4 10 0 8 4\n"
    "box 30 20 5 6 1 6 7\n";

// Reads metrics from a string. If the caller takes no problem list, the atlas must read with no
// problems. The message streamed after EXPECT_TRUE is only evaluated when the expectation fails,
// so front() is never called on an empty list.
GlyphAtlas Atlas(const std::string& text, std::vector<std::string>* problemsOut = nullptr) {
    std::istringstream in(text);
    std::vector<std::string> problems;
    GlyphAtlas atlas = GlyphAtlas::Read(in, problems);
    if (problemsOut) {
        *problemsOut = problems;
    } else {
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
    return atlas;
}

// Holds the first four floats of one vertex as the tests read them: position x and y, then texture
// u and v.
struct Vertex {
    float x, y, u, v;
};

// `index` counts vertices across the whole line, not quads, so it must be below vertices.size() /
// kFloatsPerVertex. The float offset is index * kFloatsPerVertex.
Vertex VertexAt(const TextLayout& layout, size_t index) {
    const float* at = &layout.vertices[index * TextLayout::kFloatsPerVertex];
    return {at[0], at[1], at[2], at[3]};
}

// The lower-left and upper-right corners of quad `quad` (its first and third vertex).
std::pair<Vertex, Vertex> Corners(const TextLayout& layout, size_t quad) {
    // A quad's vertices start at quad * kVerticesPerGlyph, so the third one is that index plus 2.
    return {VertexAt(layout, quad * TextLayout::kVerticesPerGlyph),
            VertexAt(layout, quad * TextLayout::kVerticesPerGlyph + 2)};
}

TEST(GlyphAtlasTest, AWellFormedFileGivesEveryGlyphAndTheBox) {
    const GlyphAtlas atlas = Atlas(kMetrics);
    ASSERT_TRUE(atlas.IsUsable());
    EXPECT_EQ(atlas.Picture(), "Test");
    EXPECT_EQ(atlas.PictureWidth(), 100.0f);
    EXPECT_EQ(atlas.PictureHeight(), 50.0f);
    EXPECT_EQ(atlas.PixelHeight(), 10.0f);
    // Three glyph lines give three glyphs, the space among them. The box line does not add to the
    // count.
    EXPECT_EQ(atlas.GlyphCount(), 3u);
    ASSERT_NE(atlas.Find(U'B'), nullptr);
    EXPECT_EQ(atlas.Find(U'B')->height, 10.0f);
    EXPECT_EQ(atlas.Find(U'B')->top, 8.0f);
    // A code point with no glyph line gives nullptr rather than the box; falling back to the box
    // is the layout's job.
    EXPECT_EQ(atlas.Find(U'C'), nullptr);
    EXPECT_EQ(atlas.Box().advance, 7.0f);

    // Written on Windows, the lines end in "\r\n".
    std::string crlf;
    // Each '\n' becomes "\r\n", so every line ends in a carriage return that the reader must drop
    // before reading its last number, for example the -2 of "size 10 8 -2\r".
    for (char c : std::string(kMetrics)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_TRUE(Atlas(crlf).IsUsable());
}

TEST(GlyphAtlasTest, LinesThatCannotBeReadAreSaidAndSkipped) {
    struct Case {
        std::string line;
        std::string problem;
    };
    // The numbers in these lines parse, yet the lines are refused: a zero width, a descent above
    // the ascent, a negative code point or width, an eighth number, NaN. "size 12 8 -2" is refused
    // while kMetrics' "size 10 8 -2" is read.
    const Case cases[] = {
        {"picture Test 0 50", "line 8: a picture needs a name, a width and a height"},
        {"picture Test 100", "line 8: a picture needs a name, a width and a height"},
        {"size 12 8 -2", "line 8: a size needs a pixel height, an ascent and a descent below it"},
        {"size 10 -2 8", "line 8: a size needs a pixel height, an ascent and a descent below it"},
        {"glyph 67 1 2 3", "line 8: a glyph needs a code point and seven numbers"},
        {"glyph -1 1 2 3 4 5 6 7", "line 8: a glyph needs a code point and seven numbers"},
        {"glyph 67 1 2 -3 4 5 6 7", "line 8: a glyph needs a code point and seven numbers"},
        {"glyph 67 1 2 3 4 5 6 7 8", "line 8: a glyph needs a code point and seven numbers"},
        {"glyph 67 1 2 3 4 5 6 nan", "line 8: a glyph needs a code point and seven numbers"},
        {"box 1 2 3", "line 8: a box needs seven numbers"},
        {"kerning 65 66 -1", "line 8: \"kerning\" is not a line the metrics have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> problems;
        const GlyphAtlas atlas = Atlas(std::string(kMetrics) + c.line + "\n", &problems);
        // Exactly one problem per case, so the seven good lines before it report nothing.
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
        // The good lines still count, and a bad line changes nothing read before it.
        EXPECT_TRUE(atlas.IsUsable());
        // The bad line comes after the good ones, including a second picture or size line. These
        // checks show that a refused line overwrites nothing already read.
        EXPECT_EQ(atlas.GlyphCount(), 3u);
        EXPECT_EQ(atlas.PictureWidth(), 100.0f);
        EXPECT_EQ(atlas.PixelHeight(), 10.0f);
        EXPECT_EQ(atlas.Box().advance, 7.0f);
    }
}

TEST(GlyphAtlasTest, AnAtlasWithoutItsPictureSizeOrBoxIsNotUsable) {
    struct Case {
        std::string drop;
        std::string problem;
    };
    // Problems about a line that is absent carry no line number, since no single line is at fault.
    const Case cases[] = {
        {"picture Test 100 50\n", "no \"picture\" line"},
        {"size 10 8 -2\n", "no \"size\" line"},
        {"box 30 20 5 6 1 6 7\n", "no \"box\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string text = kMetrics;
        // Each dropped string appears verbatim in kMetrics, newline included, so find never
        // returns npos here.
        text.erase(text.find(c.drop), c.drop.size());
        std::vector<std::string> problems;
        EXPECT_FALSE(Atlas(text, &problems).IsUsable());
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

TEST(TextLayoutTest, GlyphsSitOnTheBaselineOfABandCentredOnTheAnchor) {
    // A height of 10 equals the atlas's pixel height, so one atlas pixel maps to one unit and the
    // numbers below are pixel counts.
    const TextLayout layout = LayOutText("AB", Atlas(kMetrics), 10.0f, TextAlignment::kLeft);
    ASSERT_EQ(layout.QuadCount(), 2u);
    EXPECT_TRUE(layout.missing.empty());
    // The band runs from -5 to 5, so the baseline is 2 above its bottom: y = -3. 'A' starts
    // 1 right of the pen and its top is 7 above the baseline; 'B' starts at the pen, 5 on.
    const auto [aLow, aHigh] = Corners(layout, 0);
    EXPECT_NEAR(aLow.x, 1.0f, kTolerance);
    EXPECT_NEAR(aHigh.x, 7.0f, kTolerance);
    EXPECT_NEAR(aHigh.y, 4.0f, kTolerance);
    EXPECT_NEAR(aLow.y, -4.0f, kTolerance);
    const auto [bLow, bHigh] = Corners(layout, 1);
    EXPECT_NEAR(bLow.x, 5.0f, kTolerance);
    EXPECT_NEAR(bHigh.x, 9.0f, kTolerance);
    EXPECT_NEAR(bHigh.y, 5.0f, kTolerance);
    EXPECT_NEAR(bLow.y, -5.0f, kTolerance);
    // Pictures are uploaded upside down: the cell's top row is at v = 1 - 20 / 50.
    EXPECT_NEAR(aLow.u, 0.10f, kTolerance);
    EXPECT_NEAR(aHigh.u, 0.16f, kTolerance);
    EXPECT_NEAR(aHigh.v, 0.60f, kTolerance);
    // The cell's bottom row is 20 + 8 = 28 pixels down, so v = 1 - 28 / 50 = 0.44.
    EXPECT_NEAR(aLow.v, 0.44f, kTolerance);
    // The bounds are the union of the drawn quads, not the pen's path. The left edge is 1, from
    // 'A''s offset, not the pen start of 0. The top and bottom, ±5, come from 'B', the taller
    // glyph.
    EXPECT_NEAR(layout.low.x, 1.0f, kTolerance);
    EXPECT_NEAR(layout.low.y, -5.0f, kTolerance);
    EXPECT_NEAR(layout.high.x, 9.0f, kTolerance);
    EXPECT_NEAR(layout.high.y, 5.0f, kTolerance);
}

TEST(TextLayoutTest, ThePenMovesByTheSumOfTheAdvancesSpacesAndBoxesIncluded) {
    struct Case {
        std::string text;
        float advances;
        size_t quads;
    };
    // Advances in pixels, with the height equal to the pixel height: "A A" is 5 + 3 + 5. "A?" is 5
    // + 7, because '?' has no glyph. "été" is 7 + 7 + 7, because neither 'é' nor 't' has a glyph,
    // so each is drawn as a box.
    const Case cases[] = {
        {"", 0.0f, 0},
        {"A", 5.0f, 1},
        {"AB", 9.0f, 2},
        {"A A", 13.0f, 2},  // a space moves the pen and draws nothing
        {"BBBB", 16.0f, 4},
        {"A?", 12.0f, 2},  // no glyph: the box's advance and quad
        {"\xC3\xA9t\xC3\xA9", 21.0f, 3},
    };
    const GlyphAtlas atlas = Atlas(kMetrics);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = LayOutText(c.text, atlas, 10.0f, TextAlignment::kLeft);
        EXPECT_NEAR(layout.penEnd - layout.penStart, c.advances, kTolerance);
        EXPECT_EQ(layout.QuadCount(), c.quads);
        // The vertex array holds nothing but the quads, so its size is a fixed multiple of the
        // quad count. It is zero for the empty text.
        EXPECT_EQ(layout.vertices.size(),
                  c.quads * TextLayout::kVerticesPerGlyph * TextLayout::kFloatsPerVertex);
    }
}

TEST(TextLayoutTest, AlignmentPutsTheAnchorAtTheLeftEndTheMiddleOrTheRightEnd) {
    struct Case {
        TextAlignment alignment;
        float penStart;
    };
    // "AB" advances 9. Centring starts the pen at -9 / 2 = -4.5, and right alignment at -9, so the
    // pen ends at the anchor.
    const Case cases[] = {
        {TextAlignment::kLeft, 0.0f},
        {TextAlignment::kCentre, -4.5f},
        {TextAlignment::kRight, -9.0f},
    };
    const GlyphAtlas atlas = Atlas(kMetrics);
    const TextLayout left = LayOutText("AB", atlas, 10.0f, TextAlignment::kLeft);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const TextLayout layout = LayOutText("AB", atlas, 10.0f, c.alignment);
        EXPECT_NEAR(layout.penStart, c.penStart, kTolerance);
        EXPECT_NEAR(layout.penEnd, c.penStart + 9.0f, kTolerance);
        // The whole line moves sideways, nothing else.
        ASSERT_EQ(layout.vertices.size(), left.vertices.size());
        for (size_t i = 0; i < layout.vertices.size() / TextLayout::kFloatsPerVertex; ++i) {
            const Vertex moved = VertexAt(layout, i);
            const Vertex still = VertexAt(left, i);
            EXPECT_NEAR(moved.x, still.x + c.penStart, kTolerance) << "vertex " << i;
            // y, u and v are compared exactly: alignment adds only to x.
            EXPECT_EQ(moved.y, still.y) << "vertex " << i;
            EXPECT_EQ(moved.u, still.u) << "vertex " << i;
            EXPECT_EQ(moved.v, still.v) << "vertex " << i;
        }
    }
}

TEST(TextLayoutTest, TheHeightScalesEveryPositionAndNoTextureCoordinate) {
    const GlyphAtlas atlas = Atlas(kMetrics);
    for (TextAlignment alignment :
         {TextAlignment::kLeft, TextAlignment::kCentre, TextAlignment::kRight}) {
        // The unit-height layout is the reference. The scale per unit of height is 1 / 10 of the
        // atlas pixels, so "AB?" at height 1 spans 5 + 4 + 7 = 16 pixels, which is 1.6 units.
        const TextLayout unit = LayOutText("AB?", atlas, 1.0f, alignment);
        for (float height : {0.25f, 0.5f, 3.0f}) {
            SCOPED_TRACE(height);
            const TextLayout scaled = LayOutText("AB?", atlas, height, alignment);
            ASSERT_EQ(scaled.vertices.size(), unit.vertices.size());
            for (size_t i = 0; i < scaled.vertices.size() / TextLayout::kFloatsPerVertex; ++i) {
                const Vertex a = VertexAt(scaled, i);
                const Vertex b = VertexAt(unit, i);
                EXPECT_NEAR(a.x, b.x * height, kTolerance) << "vertex " << i;
                EXPECT_NEAR(a.y, b.y * height, kTolerance) << "vertex " << i;
                // Texture coordinates must match exactly: scaling the height changes where a quad
                // is drawn, not which cell it samples.
                EXPECT_EQ(a.u, b.u) << "vertex " << i;
                EXPECT_EQ(a.v, b.v) << "vertex " << i;
            }
            // For example, a height of 3 gives 16 / 10 × 3 = 4.8 between pen start and end,
            // whatever the alignment.
            EXPECT_NEAR(scaled.penEnd - scaled.penStart, 16.0f / 10.0f * height, kTolerance);
        }
    }
}

TEST(TextLayoutTest, EachCharacterWithoutAGlyphIsListedOnceAndDrawnAsTheBox) {
    const GlyphAtlas atlas = Atlas(kMetrics);
    // Six characters, A é ? é A ?, give six quads. Both 'é' and '?' lack glyphs.
    const TextLayout layout = LayOutText(
        "A\xC3\xA9?\xC3\xA9"
        "A?",
        atlas, 10.0f, TextAlignment::kLeft);
    // Each missing character is listed once, in the order first met, although each appears twice
    // in the text.
    EXPECT_EQ(layout.missing, U"\u00E9?");
    ASSERT_EQ(layout.QuadCount(), 6u);
    // The box's cell, wherever a character without a glyph stands.
    for (size_t quad : {1u, 2u, 3u, 5u}) {
        const auto [low, high] = Corners(layout, quad);
        // The box cell runs from column 30 to 35 of the 100-pixel picture: u from 0.30 to 0.35.
        // Its quad is 5 wide at this height.
        EXPECT_NEAR(low.u, 0.30f, kTolerance) << "quad " << quad;
        EXPECT_NEAR(high.u, 0.35f, kTolerance) << "quad " << quad;
        EXPECT_NEAR(high.x - low.x, 5.0f, kTolerance) << "quad " << quad;
    }
    EXPECT_NEAR(Corners(layout, 4).first.u, 0.10f, kTolerance) << "the second A is an A";
}

TEST(TextLayoutTest, NothingIsLaidOutWithoutAUsableAtlasOrAHeight) {
    const GlyphAtlas atlas = Atlas(kMetrics);
    // Zero, negative, NaN and infinite heights all give an empty layout. The pen also stays at 0
    // even with centring, which would otherwise move the start.
    for (float height : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(height);
        const TextLayout layout = LayOutText("AB", atlas, height, TextAlignment::kCentre);
        EXPECT_EQ(layout.QuadCount(), 0u);
        EXPECT_EQ(layout.penEnd, 0.0f);
    }
    std::vector<std::string> problems;
    // Without a box line the atlas is unusable, so nothing is laid out. The problem list is passed
    // in only so the helper's empty-problems expectation is not applied.
    const GlyphAtlas noBox = Atlas("picture Test 100 50\nsize 10 8 -2\n", &problems);
    EXPECT_EQ(LayOutText("AB", noBox, 1.0f, TextAlignment::kLeft).QuadCount(), 0u);
}

TEST(TextLayoutTest, Utf8IsReadCharacterByCharacterAndEachBadByteIsOneReplacement) {
    struct Case {
        std::string text;
        std::u32string characters;
    };
    // Each byte of a rejected sequence becomes its own U+FFFD. An overlong pair gives two, an
    // encoded surrogate three, and a four-byte sequence above U+10FFFF four. In the truncated
    // "\xE2\x82" followed by 'A', the 'A' is not swallowed: it still comes out as 'A'.
    const Case cases[] = {
        {"Best 1:02", U"Best 1:02"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8E\xB8", U"\U0001F3B8"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},                                // cut short
        {"\xC0\x80", U"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xE2\x82"
         "A",
         U"\uFFFD\uFFFDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeUtf8(c.text), c.characters);
    }
    // Only well-formed input round-trips, since a replacement character re-encodes as U+FFFD
    // rather than as the bytes it replaced.
    for (const char* wellFormed : {"Best 1:02", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB8"}) {
        EXPECT_EQ(EncodeUtf8(DecodeUtf8(wellFormed)), wellFormed);
    }
}

}  // namespace
