/*
 * Parses the glyph atlas's metrics. Each line is led by a keyword: picture, size, glyph or box.
 * Read numbers each line from 1, blank and comment lines included. It records a problem for each
 * line that ReadLine rejects. After the last line, it checks that the picture, the size and the
 * box lines were all given.
 */
#include "Graphics/GlyphAtlas.h"

#include <cmath>
#include <sstream>

namespace GraphicsSystem {

namespace {
const char* const kPictureKeyword = "picture";
const char* const kSizeKeyword = "size";
const char* const kGlyphKeyword = "glyph";
const char* const kBoxKeyword = "box";
// A first word that starts with '#' makes the line a comment, "#picture" included.
constexpr char kComment = '#';
// The metrics round the ascent and descent to three places.
constexpr float kSizeTolerance = 0.01f;
// The largest code point Unicode has.
constexpr long kLastCodePoint = 0x10FFFF;

// The seven numbers of a glyph or box line; false unless all are there, finite, and the
// cell's size is not negative.
bool ReadGlyph(std::istream& in, Glyph& glyph) {
    in >> glyph.x >> glyph.y >> glyph.width >> glyph.height >> glyph.left >> glyph.top >>
        glyph.advance;
    // Fails when a value is missing or is not a number.
    if (!in) {
        return false;
    }
    for (float value :
         {glyph.x, glyph.y, glyph.width, glyph.height, glyph.left, glyph.top, glyph.advance}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    // NaN and infinity were rejected above, so this only rules out negative sizes.
    return glyph.width >= 0 && glyph.height >= 0;
}

// Nothing but blanks may follow a line's last number.
bool AtEnd(std::istream& in) {
    std::string rest;
    // Succeeds only if some non-blank text remains. For example, "box 1 2 3 4 5 6 7 x" fails.
    return !(in >> rest);
}
}  // namespace

GlyphAtlas GlyphAtlas::Read(std::istream& in, std::vector<std::string>& problems) {
    GlyphAtlas atlas;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string problem;
        if (!atlas.ReadLine(line, problem)) {
            problems.push_back("line " + std::to_string(number) + ": " + problem);
        }
    }
    // Checked after every line is read, so a required line may stand anywhere in the file.
    if (atlas.picture.empty()) {
        problems.push_back("no \"picture\" line");
    }
    if (atlas.PixelHeight() <= 0) {
        problems.push_back("no \"size\" line");
    }
    if (!atlas.hasBox) {
        problems.push_back("no \"box\" line");
    }
    return atlas;
}

bool GlyphAtlas::ReadLine(const std::string& line, std::string& problem) {
    std::istringstream in(line);
    std::string keyword;
    // keyword[0] is always there, because a successful >> never yields an empty word.
    if (!(in >> keyword) || keyword[0] == kComment) {
        return true;
    }
    // A rejected line changes nothing: values go into locals and are stored only after every check
    // passes. A later valid line replaces an earlier one.
    if (keyword == kPictureKeyword) {
        std::string name;
        float width = 0;
        float height = 0;
        // Written as !(width > 0) so that NaN fails too.
        if (!(in >> name >> width >> height) || !AtEnd(in) || !(width > 0) || !(height > 0) ||
            !std::isfinite(width) || !std::isfinite(height)) {
            problem = "a picture needs a name, a width and a height";
            return false;
        }
        picture = name;
        pictureWidth = width;
        pictureHeight = height;
    } else if (keyword == kSizeKeyword) {
        float height = 0;
        float up = 0;
        float down = 0;
        // For example, height 32 with ascent 25.5 and descent -6.5 gives 25.5 - (-6.5) = 32, which
        // is within kSizeTolerance, so the line passes.
        if (!(in >> height >> up >> down) || !AtEnd(in) || !std::isfinite(up) ||
            !std::isfinite(down) || !(up - down > 0) ||
            !(std::fabs(height - (up - down)) <= kSizeTolerance)) {
            problem = "a size needs a pixel height, an ascent and a descent below it";
            return false;
        }
        ascent = up;
        descent = down;
    } else if (keyword == kGlyphKeyword) {
        long code = -1;
        Glyph glyph;
        if (!(in >> code) || code < 0 || code > kLastCodePoint || !ReadGlyph(in, glyph) ||
            !AtEnd(in)) {
            problem = "a glyph needs a code point and seven numbers";
            return false;
        }
        // A repeated code point keeps the last line's glyph.
        glyphs[static_cast<char32_t>(code)] = glyph;
    } else if (keyword == kBoxKeyword) {
        Glyph read;
        if (!ReadGlyph(in, read) || !AtEnd(in)) {
            problem = "a box needs seven numbers";
            return false;
        }
        box = read;
        // A separate flag, because a box of all zeros is still a box that was given.
        hasBox = true;
    } else {
        problem = "\"" + keyword + "\" is not a line the metrics have";
        return false;
    }
    return true;
}

bool GlyphAtlas::IsUsable() const {
    return !picture.empty() && PixelHeight() > 0 && hasBox;
}

const Glyph* GlyphAtlas::Find(char32_t character) const {
    const auto entry = glyphs.find(character);
    // The pointer into the map stays valid only while glyphs is not changed.
    return entry == glyphs.end() ? nullptr : &entry->second;
}

}  // namespace GraphicsSystem
