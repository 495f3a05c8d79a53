#pragma once
// The world and menu art's shared look: the palette every picture draws from (the
// characters use the same hexes), the fonts, and the few composite pieces that recur
// across pictures (panels, key caps, stars, text fitted into a box).
#include <cstdint>
#include <string>
#include <vector>

#include "AssetSet.h"
#include "Canvas.h"

namespace Art {

namespace Palette {
constexpr uint32_t kOutline = 0x1A1423;
constexpr uint32_t kNight = 0x231942;
constexpr uint32_t kNightLight = 0x3B2A66;
constexpr uint32_t kPink = 0xFF3D7F;
constexpr uint32_t kCyan = 0x2EE6D6;
constexpr uint32_t kAmber = 0xFFB400;
constexpr uint32_t kRed = 0xD7263D;
constexpr uint32_t kCream = 0xF4E9D8;
constexpr uint32_t kSteel = 0x8A94A6;
constexpr uint32_t kWood = 0x9C6B3F;
constexpr uint32_t kGreen = 0x4CC96B;
constexpr uint32_t kPurple = 0x6A4CFF;
// The closing fade's cover: darker than the night sky, so a half-faded level still reads.
constexpr uint32_t kTint = 0x0B0812;
}  // namespace Palette

// The dark outline every shape and label carries.
Colour Ink();

// Outline width for a picture whose main shapes are about `size` pixels across: the house
// style's 3 to 4 pixels at character-cell size, thicker on big pictures.
float OutlineFor(float size);

// The three faces of the game: League Spartan Black for titles and buttons, League Spartan
// Bold for secondary text, DejaVu Sans Bold for small sign text.
const Font& TitleFont();
const Font& BoldFont();
const Font& SignFont();
// False when a font file is missing: the text would silently be left out of the pictures.
bool FontsLoaded();

// The largest pixel height (at most maxHeight) at which `text` is no wider than maxWidth.
float FitHeight(const Font& font, const std::string& text, float maxWidth, float maxHeight);
// Outlined text centred on (cx, cy), shrunk to fit maxWidth.
void CentredText(Image& img, const Font& font, const std::string& text, float cx, float cy,
                 float maxWidth, float height, const Colour& fill, const Colour& outline,
                 float outlineWidth);

// A rounded panel in the house style: outline, fill, a lighter band along the top edge.
void Panel(Image& img, float x0, float y0, float x1, float y1, float radius, const Colour& fill,
           float outlineWidth);
// A keyboard key seen from the front: a dark base with a lighter cap on top and its label.
// `small` is an optional second, smaller line above the label (e.g. "NUM" on keypad keys).
void KeyCap(Image& img, float cx, float cy, float w, float h, const std::string& label,
            const std::string& small = "");
// Width a key cap of height h needs for its label.
float KeyCapWidth(const std::string& label, float h);

// A line of sign text mixing words and key caps, as on the tutorial signs.
struct LineItem {
    std::string text;
    bool key = false;
    std::string small;  // second line on a key cap ("NUM" on keypad keys)
    uint32_t colour = Palette::kCream;
};
using Line = std::vector<LineItem>;
LineItem Text(const std::string& text, uint32_t colour = Palette::kCream);
LineItem Key(const std::string& label, const std::string& small = "");
// The players' names in the colours they wear.
LineItem Drummer();
LineItem Guitarist();
// Draws the line centred on (cx, cy) with key caps h pixels tall, scaled down as a whole
// when it would be wider than maxWidth.
void DrawLine(Image& img, const Line& line, float cx, float cy, float h, float maxWidth);

// A star with `points` tips, the first pointing up (rotated by `degrees`).
Shape Star(Point centre, float outer, float inner, int points, float degrees = 0);
// A musical eighth note: head at `head`, stem rising to the right.
Shape Note(Point head, float size);

// The game's mark: "LOUDMERE" sprayed in pink running into amber, with a cyan drop shadow
// and paint drips, on a transparent picture of the given size. Stacked, the word is split
// over two lines ("LOUD", "MERE"), and `split` receives the height between them.
Image LoudmereTag(int width, int height, bool stacked = false, float* split = nullptr);
// The studio's badge: a round plate with an "H" of two speaker towers and a guitar neck.
Image HalvernBadge(int size);

// Paint functions for Image::Fill.
std::function<Colour(float, float)> VerticalGradient(float y0, float y1, const Colour& top,
                                                     const Colour& bottom);
std::function<Colour(float, float)> RadialGlow(Point centre, float radius, const Colour& inner,
                                               const Colour& outer);

// A soft glow: rings of falling alpha around a shape, for neon tubes and lamps.
void Glow(Image& img, const Shape& s, const Colour& c, float radius, float strength = 0.5f);

// A box-filtered downscale (area average), for thumbnails and small copies of big art.
Image Downscaled(const Image& src, int width, int height);

// Shorthands for adding pictures to the set.
void AddStill(AssetSet& set, const std::string& name, Image image,
              const std::string& directory = "Assets", bool listed = true);
void AddSheet(AssetSet& set, Sheet sheet);

}  // namespace Art
