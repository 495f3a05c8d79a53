// The glyph atlas for the words the game writes at run time (key names, settings, best
// times): every character it can draw, rendered once in League Spartan Bold, white with its
// shape in alpha so that a text's colour tints it, and beside it a text file saying where
// each glyph lies in the picture and how it moves the pen. The engine lays a string out from
// those numbers alone, so it needs no font code of its own.
//
// The glyphs are rendered at the largest whole pixel height at which all of them fit the
// picture: the picture's size is fixed by the texture budget, and the bigger the glyphs,
// the sharper large text stays.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr const char* kPicture = "Glyphs";
constexpr const char* kMetricsFile = "Glyphs.txt";
constexpr int kWidth = 512;
constexpr int kHeight = 128;
// Transparent pixels around each glyph inside its cell: smooth sampling at the edge of a
// glyph's quad then reads transparency, never the neighbouring glyph.
constexpr int kMargin = 1;
constexpr int kLargestSize = 64;
constexpr int kSmallestSize = 16;
// Printable ASCII: the digits, both cases and the punctuation of times, scores and key
// names. Anything else is drawn as the box.
constexpr int kFirstCharacter = 0x20;
constexpr int kLastCharacter = 0x7E;
// The box for a character without a glyph: a hollow rectangle as tall as a capital, this
// share of the pixel height wide, its stroke and side bearings this share of it.
constexpr float kBoxWidth = 0.42f;
constexpr float kBoxStroke = 0.07f;
constexpr float kBoxBearing = 0.06f;
constexpr int kBoxCode = -1;

// One glyph's place: its cell in the picture (margin included) and its metrics from the
// pen on the baseline, y upwards, in pixels.
struct Cell {
    int code = 0;
    int x = 0, y = 0, w = 0, h = 0;
    int left = 0, top = 0;
    float advance = 0;
};

struct Atlas {
    int size = 0;
    float ascent = 0, descent = 0;
    std::vector<Cell> cells;  // the characters in order, then the box
};

int CapHeight(int size) {
    const Font::GlyphBox h = BoldFont().Glyph('H', static_cast<float>(size));
    return h.y1 - h.y0;
}

// The cells of every glyph at `size`, unplaced (x and y 0).
std::vector<Cell> Measure(int size) {
    std::vector<Cell> cells;
    for (int code = kFirstCharacter; code <= kLastCharacter; ++code) {
        const Font::GlyphBox box = BoldFont().Glyph(code, static_cast<float>(size));
        if (!box.present) {
            continue;
        }
        Cell cell;
        cell.code = code;
        cell.advance = box.advance;
        if (box.x1 > box.x0 && box.y1 > box.y0) {
            cell.w = box.x1 - box.x0 + 2 * kMargin;
            cell.h = box.y1 - box.y0 + 2 * kMargin;
            cell.left = box.x0 - kMargin;
            cell.top = kMargin - box.y0;
        }
        cells.push_back(cell);
    }
    const int bearing = std::max(1, static_cast<int>(std::lround(size * kBoxBearing)));
    const int width = static_cast<int>(std::lround(size * kBoxWidth));
    Cell box;
    box.code = kBoxCode;
    box.w = width + 2 * kMargin;
    box.h = CapHeight(size) + 2 * kMargin;
    box.left = bearing - kMargin;
    box.top = CapHeight(size) + kMargin;
    box.advance = static_cast<float>(width + 2 * bearing);
    cells.push_back(box);
    return cells;
}

// Shelves filled left to right with the cells from the tallest down, each shelf as tall as
// its first cell, so short glyphs (dots, dashes, small letters) share low shelves; false
// when they overflow the picture.
bool Pack(std::vector<Cell>& cells) {
    std::vector<Cell*> order;
    for (Cell& cell : cells) {
        if (cell.w > 0) {
            order.push_back(&cell);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Cell* a, const Cell* b) { return a->h > b->h; });
    int x = 0, y = 0, shelf = 0;
    for (Cell* cell : order) {
        if (x + cell->w > kWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        shelf = std::max(shelf, cell->h);
        if (cell->w > kWidth || y + cell->h > kHeight) {
            return false;
        }
        cell->x = x;
        cell->y = y;
        x += cell->w;
    }
    return true;
}

Atlas Lay() {
    Atlas atlas;
    for (int size = kLargestSize; size >= kSmallestSize; --size) {
        std::vector<Cell> cells = Measure(size);
        if (Pack(cells)) {
            atlas.size = size;
            atlas.cells = std::move(cells);
            BoldFont().VerticalMetrics(static_cast<float>(size), &atlas.ascent, &atlas.descent);
            return atlas;
        }
    }
    std::fprintf(stderr, "%s: the glyphs do not fit %d x %d at %d pixels\n", kPicture, kWidth,
                 kHeight, kSmallestSize);
    return atlas;
}

Image Paint(const Atlas& atlas) {
    Image img(kWidth, kHeight);
    const Colour white = Hex(0xFFFFFF);
    for (const Cell& cell : atlas.cells) {
        if (cell.w == 0) {
            continue;
        }
        const float x0 = static_cast<float>(cell.x + kMargin);
        const float y0 = static_cast<float>(cell.y + kMargin);
        const float x1 = static_cast<float>(cell.x + cell.w - kMargin);
        const float y1 = static_cast<float>(cell.y + cell.h - kMargin);
        if (cell.code == kBoxCode) {
            const float stroke = std::max(2.0f, std::round(atlas.size * kBoxStroke));
            img.Fill(Subtract(Box(x0, y0, x1, y1),
                              Box(x0 + stroke, y0 + stroke, x1 - stroke, y1 - stroke)),
                     white);
            continue;
        }
        // A whole-pixel pen puts the bitmap exactly where the glyph's box said.
        BoldFont().Draw(img, std::string(1, static_cast<char>(cell.code)),
                        static_cast<float>(cell.x - cell.left),
                        static_cast<float>(cell.y + cell.top), static_cast<float>(atlas.size),
                        white);
    }
    return img;
}

std::string CellLine(const char* keyword, const Cell& cell, bool withCode) {
    char line[160];
    const std::string code = withCode ? " " + std::to_string(cell.code) : "";
    std::snprintf(line, sizeof(line), "%s%s %d %d %d %d %d %d %.3f\n", keyword, code.c_str(),
                  cell.x, cell.y, cell.w, cell.h, cell.left, cell.top,
                  static_cast<double>(cell.advance));
    return line;
}

std::string Metrics(const Atlas& atlas) {
    std::string text =
        "# The glyphs of Glyphs.png, League Spartan Bold, for text the game draws at run time.\n"
        "# Every number is in the picture's pixels.\n"
        "# picture <texture name> <width> <height>\n"
        "# size <pixel height> <ascent> <descent>: ascent above the baseline, descent below\n"
        "#   it (negative); the one minus the other is the pixel height\n"
        "# glyph <code point> <x> <y> <width> <height> <left> <top> <advance>: the glyph's\n"
        "#   cell from the picture's top-left corner, the cell's top-left corner from the pen\n"
        "#   on the baseline (top counts upwards), and how far the pen then moves\n"
        "# box <x> <y> <width> <height> <left> <top> <advance>: the same for the box drawn\n"
        "#   for a character without a glyph\n";
    char line[160];
    std::snprintf(line, sizeof(line), "picture %s %d %d\nsize %d %.3f %.3f\n", kPicture, kWidth,
                  kHeight, atlas.size, static_cast<double>(atlas.ascent),
                  static_cast<double>(atlas.descent));
    text += line;
    for (const Cell& cell : atlas.cells) {
        text +=
            cell.code == kBoxCode ? CellLine("box", cell, false) : CellLine("glyph", cell, true);
    }
    return text;
}
}  // namespace

bool MakeGlyphArt(AssetSet& set) {
    const Atlas atlas = Lay();
    if (atlas.cells.empty()) {
        return false;
    }
    Still picture;
    picture.name = kPicture;
    picture.directory = "Assets";
    picture.alphaOnly = true;
    picture.image = Paint(atlas);
    set.stills.push_back(std::move(picture));
    set.texts.push_back(TextFile{kMetricsFile, "Assets", Metrics(atlas)});
    return true;
}

}  // namespace Art
