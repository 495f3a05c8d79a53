#pragma once
// Where each character's glyph lies in the glyph atlas picture and how it moves the pen, as
// the metrics file written beside the picture by tools/art says (Assets/Glyphs.txt; its
// opening comment gives the format). Text is laid out from these numbers alone.
//
// Every number is in the picture's pixels, y downwards in the picture and upwards from the
// baseline. A character the file does not list has no glyph and is drawn as the box.
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace GraphicsSystem {

struct Glyph {
    // The glyph's cell, from the picture's top-left corner.
    float x = 0, y = 0, width = 0, height = 0;
    // The cell's top-left corner from the pen on the baseline; top counts upwards.
    float left = 0, top = 0;
    // How far the pen moves on.
    float advance = 0;
};

class GlyphAtlas {
public:
    // Reads a metrics file. A line it cannot use is skipped and said in `problems`
    // ("line 12: ..."); the atlas is usable only when it has its picture, its size and its box.
    static GlyphAtlas Read(std::istream& in, std::vector<std::string>& problems);

    bool IsUsable() const;
    // The texture name of the picture, and its size.
    const std::string& Picture() const { return picture; }
    float PictureWidth() const { return pictureWidth; }
    float PictureHeight() const { return pictureHeight; }
    // The height the glyphs were rendered at: ascent minus descent.
    float PixelHeight() const { return ascent - descent; }
    float Ascent() const { return ascent; }
    // Below the baseline: negative.
    float Descent() const { return descent; }
    // Null for a character without a glyph.
    const Glyph* Find(char32_t character) const;
    const Glyph& Box() const { return box; }
    size_t GlyphCount() const { return glyphs.size(); }

private:
    bool ReadLine(const std::string& line, std::string& problem);

    std::string picture;
    float pictureWidth = 0;
    float pictureHeight = 0;
    float ascent = 0;
    float descent = 0;
    bool hasBox = false;
    Glyph box;
    std::map<char32_t, Glyph> glyphs;
};

}  // namespace GraphicsSystem
