#pragma once
// A small vector painter for the game's art. Every shape is a signed distance field in
// pixels (negative inside), so edges are antialiased the same way at every size and the
// dark outline of the house style is just the same shape grown by the outline width.
// Pixels are premultiplied floats while painting and rounded to 8 bits once, when written:
// the output depends on nothing but the code, so regenerating gives the same bytes.
// Coordinates are in pixels, x to the right, y downwards, (0, 0) the top-left corner.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Art {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0 to 1
};

// 0xRRGGBB with an optional alpha.
Colour Hex(uint32_t rgb, float alpha = 1.0f);
Colour Mix(const Colour& a, const Colour& b, float t);
Colour Shade(const Colour& c, float factor);  // factor < 1 darkens, > 1 lightens

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape: its distance function and a box that holds every point with distance <= 0.
struct Shape {
    std::function<float(float x, float y)> distance;
    Bounds bounds;
};

Shape Circle(Point centre, float radius);
Shape Ellipse(Point centre, float rx, float ry);
// Axis-aligned box from corner to corner with rounded corners of the given radius.
Shape Box(float x0, float y0, float x1, float y1, float cornerRadius = 0);
// A segment with round ends: limbs, necks, guitar necks.
Shape Capsule(Point a, Point b, float radius);
// Tapered segment: radius ra at a, rb at b.
Shape Cone(Point a, Point b, float ra, float rb);
// Any simple or self-crossing polygon (even-odd fill).
Shape Polygon(std::vector<Point> points);
Shape Ring(Point centre, float radius, float thickness);
Shape Union(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
// Grows (positive) or shrinks (negative) a shape by a distance in pixels.
Shape Grow(const Shape& s, float amount);
// Rotates a shape by degrees (clockwise on screen, since y points down) about a pivot.
Shape Rotate(const Shape& s, Point pivot, float degrees);
Shape Translate(const Shape& s, float dx, float dy);

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints the shape over what is there (source-over).
    void Fill(const Shape& s, const Colour& c);
    // Paints with a colour that varies by position (gradients, textures).
    void Fill(const Shape& s, const std::function<Colour(float x, float y)>& paint);
    // The house style: the shape in fill colour with an outline of the given width around it.
    void FillOutlined(const Shape& s, const Colour& fill, const Colour& outline, float width);
    void Clear(const Colour& c);

    // Source-over copy of another image with its top-left corner at (x, y), optionally
    // scaled (bilinear) to w x h pixels and faded by opacity.
    void Draw(const Image& src, float x, float y);
    void Draw(const Image& src, float x, float y, float w, float h, float opacity = 1.0f);
    void FlipHorizontally();

    Colour At(int x, int y) const;  // straight alpha
    void Set(int x, int y, const Colour& c);
    // Rows top to bottom, 8-bit straight RGBA.
    std::vector<uint8_t> Rgba8() const;
    // The same with every pixel white, transparent ones too: the shape is in alpha alone.
    std::vector<uint8_t> WhiteRgba8() const;

private:
    void Blend(int x, int y, const Colour& c, float coverage);

    int width_ = 0;
    int height_ = 0;
    std::vector<float> px_;  // premultiplied RGBA
};

bool WritePng(const Image& img, const std::string& path);
// Rows top to bottom, 8-bit straight RGBA.
bool WritePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path);
// 32-bit BMP with alpha, the format SDL reads for window icons.
bool WriteBmp(const Image& img, const std::string& path);

// Deterministic hash noise in [0, 1), for grain, speckles and scatter placement.
float Noise(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) with the given feature size in pixels.
float SmoothNoise(float x, float y, float featureSize, uint32_t seed);

// A TrueType/OpenType font from the system's font packages (fonts-league-spartan,
// fonts-dejavu-core), e.g. "opentype/league-spartan/LeagueSpartan-Black.otf".
class Font {
public:
    explicit Font(const std::string& pathUnderFontDir);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Loaded() const { return info_ != nullptr; }

    // Where one character's bitmap lies at a pixel height, for laying glyphs out one by one:
    // its box in whole pixels from the pen on the baseline (y down, as Draw places it at a
    // whole-pixel pen), and how far the pen then moves. `present` is false when the font has
    // no glyph for the character.
    struct GlyphBox {
        bool present = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float advance = 0;
    };
    GlyphBox Glyph(int codepoint, float pixelHeight) const;
    // The font's ascent (above the baseline, positive) and descent (below, negative) at a
    // pixel height; they differ by exactly that height.
    void VerticalMetrics(float pixelHeight, float* ascent, float* descent) const;
    float TextWidth(const std::string& text, float pixelHeight) const;
    // Draws text with its baseline's left end at (x, baseline); pixelHeight is the size of
    // the font's full ascent-to-descent height. Returns the advance width.
    float Draw(Image& img, const std::string& text, float x, float baseline, float pixelHeight,
               const Colour& c) const;
    // Text with a dark outline of the given width, as every label in the game has.
    void DrawOutlined(Image& img, const std::string& text, float x, float baseline,
                      float pixelHeight, const Colour& fill, const Colour& outline,
                      float width) const;
    // Centred horizontally on cx with its cap height centred vertically on cy.
    void DrawCentred(Image& img, const std::string& text, float cx, float cy, float pixelHeight,
                     const Colour& fill, const Colour& outline, float outlineWidth) const;

private:
    std::vector<unsigned char> data_;
    void* info_ = nullptr;  // stbtt_fontinfo, kept opaque to keep stb out of this header
};

}  // namespace Art
