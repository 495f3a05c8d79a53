/*
 * Shared drawing helpers for the art tools: outline widths, lazily built fonts, text fitted into a
 * width, house-style composites (panels, key caps, mixed sign lines, stars, notes), paint
 * functions for fills, soft glows, an area-averaging downscale and shorthands that append pictures
 * to an AssetSet. Sign lines are built from Text and Key items. DrawLine measures them through
 * ItemWidth and LineWidth, then draws each one with KeyCap or SignFont. KeyCap places its labels
 * through CentredText, which shrinks the text with FitHeight. Every font is a function-local
 * static, so it is built on the first call and shared by every later caller.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Art {

Colour Ink() {
    return Hex(Palette::kOutline);
}

namespace {
constexpr float kPi = 3.14159265f;
}

// The width is at least 3 and grows with size: 72 gives round(2) and is lifted to 3, 144 gives 4,
// and 180 gives 5.
float OutlineFor(float size) {
    return std::max(3.0f, std::round(size / 36.0f));
}

const Font& TitleFont() {
    // A local static is constructed once, on first use. FontsLoaded calls all three font getters,
    // so calling it also builds every font.
    static const Font font("opentype/league-spartan/LeagueSpartan-Black.otf");
    return font;
}

const Font& BoldFont() {
    static const Font font("opentype/league-spartan/LeagueSpartan-Bold.otf");
    return font;
}

const Font& SignFont() {
    static const Font font("truetype/dejavu/DejaVuSans-Bold.ttf");
    return font;
}

bool FontsLoaded() {
    return TitleFont().Loaded() && BoldFont().Loaded() && SignFont().Loaded();
}

// This assumes text width grows in proportion to height. For example, text 300 wide at height 40
// with maxWidth 200 gives floor(40*200/300) = 26.
float FitHeight(const Font& font, const std::string& text, float maxWidth, float maxHeight) {
    const float width = font.TextWidth(text, maxHeight);
    // A width of zero or less (such as empty text) returns maxHeight, which also keeps the
    // division below from dividing by zero.
    if (width <= maxWidth || width <= 0) {
        return maxHeight;
    }
    return std::floor(maxHeight * maxWidth / width);
}

void CentredText(Image& img, const Font& font, const std::string& text, float cx, float cy,
                 float maxWidth, float height, const Colour& fill, const Colour& outline,
                 float outlineWidth) {
    const float fitted = FitHeight(font, text, maxWidth, height);
    font.DrawCentred(img, text, cx, cy, fitted, fill, outline, outlineWidth);
}

void Panel(Image& img, float x0, float y0, float x1, float y1, float radius, const Colour& fill,
           float outlineWidth) {
    const Shape body = Box(x0, y0, x1, y1, radius);
    img.FillOutlined(body, fill, Ink(), outlineWidth);
    // The lit top edge gives every panel the same light from above.
    const float band = std::max(3.0f, (y1 - y0) * 0.12f);
    img.Fill(Intersect(body, Box(x0, y0, x1, y0 + band)), Shade(fill, 1.25f));
    img.Fill(Intersect(body, Box(x0, y1 - band * 0.6f, x1, y1)), Shade(fill, 0.8f));
}

float KeyCapWidth(const std::string& label, float h) {
    const float text = TitleFont().TextWidth(label, h * 0.55f);
    // The label is measured at 0.55h, the same height KeyCap draws a lone label at, and then
    // padded by h/2. The result is never narrower than h, so short labels get square caps.
    return std::max(h, text + h * 0.5f);
}

void KeyCap(Image& img, float cx, float cy, float w, float h, const std::string& label,
            const std::string& small) {
    const Colour outline = Ink();
    // For example, h = 54 gives 3; the width never drops below 2.
    const float line = std::max(2.0f, std::round(h / 18.0f));
    const float x0 = cx - w / 2, y0 = cy - h / 2, x1 = cx + w / 2, y1 = cy + h / 2;
    const float r = h * 0.16f;
    img.FillOutlined(Box(x0, y0, x1, y1, r), Hex(0xB9B2C4), outline, line);
    // The cap's face sits up and in from its base, leaving a darker rim below it.
    const float inset = h * 0.09f;
    // The bottom inset is 2.2 times the inset, but the top is only 0.6 times. At h = 100 the face
    // runs from y0+5.4 to y1-19.8, leaving the thicker rim below.
    const Shape face = Box(x0 + inset, y0 + inset * 0.6f, x1 - inset, y1 - inset * 2.2f, r * 0.8f);
    img.Fill(face, VerticalGradient(y0, y1, Hex(0xFFFFFF), Hex(Palette::kCream)));
    // The labels are centred on the face, not on the cap. Because the bottom inset is larger,
    // faceCy sits above cy: at h = 100 it is cy-7.2.
    const float faceCy = (y0 + inset * 0.6f + y1 - inset * 2.2f) / 2;
    const Colour ink = Ink();
    if (small.empty()) {
        CentredText(img, TitleFont(), label, cx, faceCy, w - inset * 3, h * 0.55f, ink, ink, 0);
    } else {
        // With a second line, the small text goes 0.2h above the face centre and the label 0.08h
        // below it. Both are shrunk to fit the width w - 3*inset.
        CentredText(img, BoldFont(), small, cx, faceCy - h * 0.2f, w - inset * 3, h * 0.22f, ink,
                    ink, 0);
        CentredText(img, TitleFont(), label, cx, faceCy + h * 0.08f, w - inset * 3, h * 0.42f, ink,
                    ink, 0);
    }
}

LineItem Text(const std::string& text, uint32_t colour) {
    // The braces fill the fields in declaration order: text, key, small, colour. Key leaves colour
    // at its default.
    return {text, false, "", colour};
}
LineItem Key(const std::string& label, const std::string& small) {
    return {label, true, small};
}
LineItem Drummer() {
    return Text("DRUMMER", Palette::kAmber);
}
LineItem Guitarist() {
    return Text("GUITARIST", Palette::kCyan);
}

namespace {
float ItemWidth(const LineItem& item, float h) {
    if (item.key) {
        return KeyCapWidth(item.text, h);
    }
    return SignFont().TextWidth(item.text, h * 0.62f);
}

float LineWidth(const Line& line, float h) {
    float width = 0;
    for (const LineItem& item : line) {
        // A gap of 0.22h follows every item, so the trailing gap is subtracted once at the end.
        width += ItemWidth(item, h) + h * 0.22f;
    }
    return width - h * 0.22f;
}
}  // namespace

void DrawLine(Image& img, const Line& line, float cx, float cy, float h, float maxWidth) {
    h = std::min(h, h * maxWidth / LineWidth(line, h));
    float x = cx - LineWidth(line, h) / 2;
    const float outline = std::max(2.0f, h / 18.0f);
    for (const LineItem& item : line) {
        const float w = ItemWidth(item, h);
        if (item.key) {
            // Key caps are positioned by their centre, hence x + w/2. Text is drawn from its left
            // edge x.
            KeyCap(img, x + w / 2, cy, w, h, item.text, item.small);
        } else {
            SignFont().DrawOutlined(img, item.text, x, cy + h * 0.22f, h * 0.62f, Hex(item.colour),
                                    Ink(), outline);
        }
        x += w + h * 0.22f;
    }
}

Shape Star(Point c, float outer, float inner, int points, float degrees) {
    std::vector<Point> pts;
    // This makes 2*points vertices, alternating between outer and inner radius, each pi/points
    // apart. Five points give 10 vertices 36 degrees apart. The -90 offset puts vertex 0 straight
    // up when degrees is 0.
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = (degrees - 90.0f) * kPi / 180.0f + i * kPi / points;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(pts);
}

Shape Note(Point head, float size) {
    const Shape blob = Rotate(Ellipse(head, size * 0.55f, size * 0.4f), head, -20);
    const float sx = head.x + size * 0.45f;
    const Shape stem = Box(sx - size * 0.12f, head.y - size * 1.9f, sx + size * 0.06f, head.y);
    const Shape flag = Polygon({{sx - size * 0.06f, head.y - size * 1.9f},
                                {sx + size * 0.75f, head.y - size * 1.2f},
                                {sx + size * 0.6f, head.y - size * 0.95f},
                                {sx - size * 0.06f, head.y - size * 1.45f}});
    return Union(Union(blob, stem), flag);
}

std::function<Colour(float, float)> VerticalGradient(float y0, float y1, const Colour& top,
                                                     const Colour& bottom) {
    return [=](float, float y) {
        // y is clamped, so anything above y0 gets top and anything below y1 gets bottom.
        const float t = std::min(1.0f, std::max(0.0f, (y - y0) / (y1 - y0)));
        return Mix(top, bottom, t);
    };
}

std::function<Colour(float, float)> RadialGlow(Point c, float radius, const Colour& inner,
                                               const Colour& outer) {
    return [=](float x, float y) {
        const float d = std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
        return Mix(inner, outer, std::min(1.0f, d / radius));
    };
}

void Glow(Image& img, const Shape& s, const Colour& c, float radius, float strength) {
    // auto deduces a non-reference type, so the lambda captures its own copy of the distance
    // function rather than s.
    const auto distance = s.distance;
    img.Fill(Grow(s, radius), [=](float x, float y) {
        const float d = std::max(0.0f, distance(x, y));
        // Points inside the shape clamp to distance 0 and get full strength. Alpha then falls as
        // t², so halfway out to radius it is a quarter of c.a*strength.
        const float t = 1.0f - std::min(1.0f, d / radius);
        return Colour{c.r, c.g, c.b, c.a * strength * t * t};
    });
}

Image Downscaled(const Image& src, int width, int height) {
    Image out(width, height);
    const float sx = static_cast<float>(src.Width()) / width;
    const float sy = static_cast<float>(src.Height()) / height;
    // Each source pixel counts by the part of it the target pixel covers.
    auto span = [](int i, float scale, int limit, int& first, int& last) {
        first = static_cast<int>(std::floor(i * scale));
        // The clamp to limit-1 keeps last inside the source when the rounded-up edge passes its
        // end.
        last = std::min(limit - 1, static_cast<int>(std::ceil((i + 1) * scale)) - 1);
    };
    auto overlap = [](int p, int i, float scale) {
        return std::min(p + 1.0f, (i + 1) * scale) - std::max(static_cast<float>(p), i * scale);
    };
    for (int y = 0; y < height; ++y) {
        int v0 = 0, v1 = 0;
        span(y, sy, src.Height(), v0, v1);
        for (int x = 0; x < width; ++x) {
            int u0 = 0, u1 = 0;
            span(x, sx, src.Width(), u0, u1);
            // Premultiplied average, so transparent pixels add no colour.
            float r = 0, g = 0, b = 0, a = 0, total = 0;
            for (int v = v0; v <= v1; ++v) {
                const float wy = overlap(v, y, sy);
                for (int u = u0; u <= u1; ++u) {
                    const float weight = wy * overlap(u, x, sx);
                    const Colour c = src.At(u, v);
                    r += c.r * c.a * weight;
                    g += c.g * c.a * weight;
                    b += c.b * c.a * weight;
                    a += c.a * weight;
                    total += weight;
                }
            }
            // When no covered pixel has alpha, Set is skipped. Otherwise dividing by a undoes the
            // premultiplication, and dividing by total gives the coverage-weighted average alpha.
            if (a > 0 && total > 0) {
                out.Set(x, y, {r / a, g / a, b / a, a / total});
            }
        }
    }
    return out;
}

void AddStill(AssetSet& set, const std::string& name, Image image, const std::string& directory,
              bool listed) {
    Still still;
    still.name = name;
    still.directory = directory;
    still.listed = listed;
    // The image is moved into the Still and the Still into the set, so the caller's copy passed by
    // value is not duplicated again.
    still.image = std::move(image);
    set.stills.push_back(std::move(still));
}

void AddSheet(AssetSet& set, Sheet sheet) {
    set.sheets.push_back(std::move(sheet));
}

}  // namespace Art
