/*
 * Implements the distance-field painter. Each shape factory returns a closure that gives the
 * signed distance at a point, plus a box that holds the shape. Combinators such as Union, Grow and
 * Rotate wrap those closures without sampling anything. Sampling happens only in Image::Fill: it
 * walks the box, turns distance at each pixel centre into coverage, and blends premultiplied
 * floats into px_. Rgba8 unpremultiplies and rounds once, and WritePng and WriteBmp pass those
 * bytes to stb_image_write. Font wraps stb_truetype: its constructor fills data_, which the
 * stbtt_fontinfo keeps pointing into, and Draw rasterises glyphs and blends them through At and
 * Set.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace Art {

namespace {

float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Returns the smallest box holding both. Polygon and Rotate start from the inverted box {1e9, 1e9,
// -1e9, -1e9}, so the first merge yields the other box unchanged.
Bounds Merge(const Bounds& a, const Bounds& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Bounds Widen(const Bounds& b, float by) {
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

// Distance from p to the segment ab, and where along it (0 to 1) the nearest point lies.
float SegmentDistance(Point p, Point a, Point b, float* along = nullptr) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float len2 = abx * abx + aby * aby;
    // t is the projection of p onto ab as a fraction of its length. A zero-length segment falls
    // back to a, so a capsule with a == b is a circle. For a=(0,0), b=(10,0), p=(4,3): t=0.4, the
    // nearest point is (4,0) and the distance is 3.
    float t = len2 > 0 ? ((p.x - a.x) * abx + (p.y - a.y) * aby) / len2 : 0.0f;
    // Clamping sends points beyond either end to that endpoint, which gives capsules and cones
    // their round caps.
    t = Clamp01(t);
    if (along) {
        *along = t;
    }
    return Length(p.x - (a.x + abx * t), p.y - (a.y + aby * t));
}

}  // namespace

Colour Hex(uint32_t rgb, float alpha) {
    // For example, 0xFF8000 gives r=1, g=128/255 (about 0.502) and b=0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

Colour Mix(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour Shade(const Colour& c, float factor) {
    // Factors up to 1 scale RGB toward black. Above 1, the excess blends toward white, so 1.5 goes
    // halfway to white and 2 or more gives white. Alpha is kept in both cases.
    if (factor <= 1.0f) {
        return {c.r * factor, c.g * factor, c.b * factor, c.a};
    }
    const float t = std::min(1.0f, factor - 1.0f);
    return Mix(c, {1, 1, 1, c.a}, t);
}

Shape Circle(Point c, float r) {
    // Distance from the centre minus the radius. With c=(10,10) and r=5, the point (13,14) is 5
    // away, so it gives 0 and lies on the edge.
    return {[=](float x, float y) { return Length(x - c.x, y - c.y) - r; },
            {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(Point c, float rx, float ry) {
    // Scaled-circle distance, corrected by the gradient length: close enough near the edge,
    // which is all antialiasing and outlines need.
    return {[=](float x, float y) {
                const float nx = (x - c.x) / rx, ny = (y - c.y) / ry;
                const float k = Length(nx, ny);
                const float grad = Length(nx / rx, ny / ry);
                // k is the radius in the unit-circle frame, and grad/k is the length of k's
                // gradient, so (k-1)*k/grad is the first-order distance (k-1)/|grad k|. At the
                // exact centre grad is 0, and the distance to the nearer edge, -min(rx, ry), is
                // returned instead.
                return grad > 0 ? (k - 1.0f) * k / grad : -std::min(rx, ry);
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape Box(float x0, float y0, float x1, float y1, float r) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // hx and hy are half-extents shrunk by the corner radius. A box 20 wide with r=4 gives hx=6;
    // measuring to that inner box and subtracting r rounds the corners.
    const float hx = std::fabs(x1 - x0) * 0.5f - r, hy = std::fabs(y1 - y0) * 0.5f - r;
    return {[=](float x, float y) {
                const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
                const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
                // Outside, this is the Euclidean distance to the inner box. Inside, both q values
                // are negative, and the larger one is the negative gap to the nearest side.
                return outside + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}};
}

Shape Capsule(Point a, Point b, float r) {
    return Cone(a, b, r, r);
}

Shape Cone(Point a, Point b, float ra, float rb) {
    const float rmax = std::max(ra, rb);
    return {[=](float x, float y) {
                float t = 0;
                const float d = SegmentDistance({x, y}, a, b, &t);
                // The radius is interpolated with the same t as the nearest point. With ra=4 and
                // rb=2, the edge at the segment's midpoint lies 3 px from the axis. The bounds pad
                // both ends by the larger radius.
                return d - (ra + (rb - ra) * t);
            },
            {std::min(a.x, b.x) - rmax, std::min(a.y, b.y) - rmax, std::max(a.x, b.x) + rmax,
             std::max(a.y, b.y) + rmax}};
}

Shape Polygon(std::vector<Point> pts) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : pts) {
        b = Merge(b, {p.x, p.y, p.x, p.y});
    }
    return {[pts](float x, float y) {
                float d = 1e9f;
                bool inside = false;
                // j trails i by one and starts at the last point, so every edge, including the
                // closing one, is visited exactly once.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Point& a = pts[i];
                    const Point& c = pts[j];
                    d = std::min(d, SegmentDistance({x, y}, a, c));
                    // Even-odd test: a ray from the sample toward +x toggles inside at each edge
                    // that straddles y and crosses to the right of x. The straddle check also
                    // guarantees c.y != a.y, so the division is never by zero.
                    if ((a.y > y) != (c.y > y) && x < (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x) {
                        inside = !inside;
                    }
                }
                // The sign comes from the parity test and the magnitude from the nearest edge.
                return inside ? -d : d;
            },
            b};
}

Shape Ring(Point c, float r, float thickness) {
    const float half = thickness * 0.5f;
    // The band of radii r±half is inside. For example, r=10 and thickness=4 cover radii 8 to 12.
    return {[=](float x, float y) { return std::fabs(Length(x - c.x, y - c.y) - r) - half; },
            {c.x - r - half, c.y - r - half, c.x + r + half, c.y + r + half}};
}

Shape Union(const Shape& a, const Shape& b) {
    // The std::function objects are captured by value, so the result keeps working after a and b
    // are gone.
    auto da = a.distance, db = b.distance;
    return {[=](float x, float y) { return std::min(da(x, y), db(x, y)); },
            Merge(a.bounds, b.bounds)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    auto da = a.distance, db = b.distance;
    // A point is inside only when it is inside a and outside b. The bounds stay a's, because
    // removing area never enlarges the shape.
    return {[=](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
    auto da = a.distance, db = b.distance;
    // The overlap of both boxes, since the intersection lies inside each.
    const Bounds box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
                     std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[=](float x, float y) { return std::max(da(x, y), db(x, y)); }, box};
}

Shape Grow(const Shape& s, float amount) {
    auto d = s.distance;
    // Subtracting moves the zero level outward by amount. Only positive amounts widen the bounds,
    // since a shrunk shape still fits its old box. FillOutlined relies on this for the outline.
    return {[=](float x, float y) { return d(x, y) - amount; },
            Widen(s.bounds, std::max(0.0f, amount))};
}

Shape Rotate(const Shape& s, Point pivot, float degrees) {
    const float rad = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(rad), sn = std::sin(rad);
    auto d = s.distance;
    // The rotated bounds: rotate the four corners of the original box.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    const Point corners[] = {{s.bounds.x0, s.bounds.y0},
                             {s.bounds.x1, s.bounds.y0},
                             {s.bounds.x0, s.bounds.y1},
                             {s.bounds.x1, s.bounds.y1}};
    for (const Point& p : corners) {
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        // Forward rotation of each corner, with y pointing down. At 90 degrees c=0 and sn=1, so a
        // corner 10 px right of the pivot moves 10 px below it.
        const float rx = pivot.x + dx * c - dy * sn, ry = pivot.y + dx * sn + dy * c;
        b = Merge(b, {rx, ry, rx, ry});
    }
    return {[=](float x, float y) {
                // Inverse rotation takes the sample point back into the shape's own frame.
                const float dx = x - pivot.x, dy = y - pivot.y;
                return d(pivot.x + dx * c + dy * sn, pivot.y - dx * sn + dy * c);
            },
            b};
}

Shape Translate(const Shape& s, float dx, float dy) {
    auto d = s.distance;
    // Sampling the original at the point shifted back moves the shape by (+dx, +dy).
    return {[=](float x, float y) { return d(x - dx, y - dy); },
            {s.bounds.x0 + dx, s.bounds.y0 + dy, s.bounds.x1 + dx, s.bounds.y1 + dy}};
}

// Four floats per pixel, all zero, which is transparent black in premultiplied form.
Image::Image(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Image::Blend(int x, int y, const Colour& c, float coverage) {
    // The effective alpha is the colour's alpha times coverage. Callers keep x and y inside the
    // image, because there is no bounds check here.
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) {
        return;
    }
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float keep = 1.0f - a;
    // Premultiplied source-over. Half-covered opaque red over opaque blue gives (0.5, 0, 0.5, 1).
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Image::Fill(const Shape& s, const Colour& c) {
    Fill(s, [&c](float, float) { return c; });
}

void Image::Fill(const Shape& s, const std::function<Colour(float, float)>& paint) {
    // The loop covers the bounds widened by one pixel and clamped to the image, because
    // antialiased coverage reaches half a pixel past the edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.x0 - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(s.bounds.y0 - 1)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(s.bounds.x1 + 1)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(s.bounds.y1 + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // Coverage ramps linearly across one pixel. A distance of -0.5 or less gives full
            // coverage, +0.5 or more gives none, and an edge through the pixel centre gives 0.5.
            const float coverage = Clamp01(0.5f - s.distance(cx, cy));
            if (coverage > 0) {
                Blend(x, y, paint(cx, cy), coverage);
            }
        }
    }
}

void Image::FillOutlined(const Shape& s, const Colour& fill, const Colour& outline, float width) {
    // Order matters. The grown shape is painted first in the outline colour, then the shape on
    // top, leaving a band of the given width around it.
    Fill(Grow(s, width), outline);
    Fill(s, fill);
}

void Image::Clear(const Colour& c) {
    // Overwrites every pixel with c premultiplied instead of blending over what was there.
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Image::Draw(const Image& src, float x, float y) {
    Draw(src, x, y, static_cast<float>(src.width_), static_cast<float>(src.height_));
}

void Image::Draw(const Image& src, float x, float y, float w, float h, float opacity) {
    // The early return also keeps sx and sy from dividing by zero.
    if (src.width_ == 0 || src.height_ == 0 || w <= 0 || h <= 0) {
        return;
    }
    const int tx0 = std::max(0, static_cast<int>(std::floor(x)));
    const int ty0 = std::max(0, static_cast<int>(std::floor(y)));
    const int tx1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    const int ty1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    // Source pixels per target pixel. A 64-wide source drawn at w=32 gives sx=2.
    const float sx = src.width_ / w, sy = src.height_ / h;
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            // Bilinear sample of premultiplied pixels at the target pixel's centre.
            const float u = (tx + 0.5f - x) * sx - 0.5f, v = (ty + 0.5f - y) * sy - 0.5f;
            // Target pixels whose sample lies more than half a source pixel outside the source are
            // left untouched.
            if (u < -0.5f || v < -0.5f || u > src.width_ - 0.5f || v > src.height_ - 0.5f) {
                continue;
            }
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const float fu = u - u0, fv = v - v0;
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the right neighbour and bit 1 the lower one. Indices are
                // clamped, so samples at the border repeat the edge pixels.
                const int su = std::min(src.width_ - 1, std::max(0, u0 + (k & 1)));
                const int sv = std::min(src.height_ - 1, std::max(0, v0 + (k >> 1)));
                const float wgt = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
                const float* sp = &src.px_[(static_cast<size_t>(sv) * src.width_ + su) * 4];
                for (int ch = 0; ch < 4; ++ch) {
                    acc[ch] += sp[ch] * wgt;
                }
            }
            float* p = &px_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            // Premultiplied source-over, with the whole sample, alpha included, scaled by opacity.
            const float keep = 1.0f - acc[3] * opacity;
            for (int ch = 0; ch < 4; ++ch) {
                p[ch] = acc[ch] * opacity + p[ch] * keep;
            }
        }
    }
}

void Image::FlipHorizontally() {
    for (int y = 0; y < height_; ++y) {
        // Stopping at width_/2 swaps each pair once, and the middle column of an odd width stays
        // put.
        for (int x = 0; x < width_ / 2; ++x) {
            float* a = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
            float* b = &px_[(static_cast<size_t>(y) * width_ + (width_ - 1 - x)) * 4];
            std::swap_ranges(a, a + 4, b);
        }
    }
}

Colour Image::At(int x, int y) const {
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Zero alpha has no colour to recover, so it reads as transparent black instead of dividing by
    // zero.
    if (p[3] <= 0) {
        return {0, 0, 0, 0};
    }
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Image::Set(int x, int y, const Colour& c) {
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Overwrites the pixel, premultiplying the straight colour, and does no blending.
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

std::vector<uint8_t> Image::Rgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    // Clamps, then rounds to the nearest of 256 levels.
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = px_[i + 3];
        // Fully transparent pixels are written as transparent black, so stray colour in
        // invisible pixels never changes the bytes of a file.
        if (to8(a) == 0) {
            continue;
        }
        for (int ch = 0; ch < 3; ++ch) {
            // The unpremultiply uses the float alpha, not the rounded byte.
            out[i + ch] = to8(px_[i + ch] / a);
        }
        out[i + 3] = to8(a);
    }
    return out;
}

std::vector<uint8_t> Image::WhiteRgba8() const {
    std::vector<uint8_t> out = Rgba8();
    for (size_t i = 0; i < out.size(); i += 4) {
        // Only RGB is set to 255; the alpha byte from Rgba8 stays.
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i), 3, uint8_t{255});
    }
    return out;
}

bool WritePng(const Image& img, const std::string& path) {
    return WritePng(img.Rgba8(), img.Width(), img.Height(), path);
}

bool WritePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path) {
    // The row stride is width*4 bytes. stb returns 0 on failure, which becomes false.
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool WriteBmp(const Image& img, const std::string& path) {
    const std::vector<uint8_t> rgba = img.Rgba8();
    return stbi_write_bmp(path.c_str(), img.Width(), img.Height(), 4, rgba.data()) != 0;
}

float Noise(int x, int y, uint32_t seed) {
    // Each input is multiplied by its own odd constant and XORed in. Shift-XOR and multiply rounds
    // then mix the bits, so neighbouring cells give unrelated values while equal inputs always
    // give equal results.
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
                 static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits are divided by 2^24, giving [0, 1) in steps of 2^-24, all exactly
    // representable in a float.
    return (h >> 8) / 16777216.0f;
}

float SmoothNoise(float x, float y, float size, uint32_t seed) {
    const float fx = x / size, fy = y / size;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    // The smoothstep curve 3t²-2t³ has zero slope at lattice points, so cells join without
    // creases. At t=0.5 it gives 0.5.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed);
    const float c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corner values, first along x, then along y.
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

Font::Font(const std::string& pathUnderFontDir) {
    // The path is taken relative to the font directory macro. On failure a message goes to stderr
    // and info_ stays null, so Loaded is false and every drawing method returns early.
    std::ifstream in(std::string(LOUDMERE_FONT_DIR) + "/" + pathUnderFontDir, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "Font not found: %s\n", pathUnderFontDir.c_str());
        return;
    }
    // data_ must stay alive and unresized while info_ exists, because stb_truetype keeps a pointer
    // into it.
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto* info = new stbtt_fontinfo;
    // The first font at index 0 is used if the file is a collection.
    if (!stbtt_InitFont(info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
        std::fprintf(stderr, "Font unreadable: %s\n", pathUnderFontDir.c_str());
        delete info;
        return;
    }
    info_ = info;
}

Font::~Font() {
    // info_ is null when loading failed, and deleting a null pointer does nothing.
    delete static_cast<stbtt_fontinfo*>(info_);
}

namespace {

// Code points of a UTF-8 text (the labels only use Latin letters, digits and a few signs).
std::vector<int> CodePoints(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte sets the sequence length: 0xF0 and above means four bytes, 0xE0 three,
        // 0xC0 two. Any other byte is taken as it is.
        int cp = c, extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07, extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F, extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F, extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
            // Each continuation byte adds six bits. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, and a
            // sequence cut off by the text's end stops early.
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        out.push_back(cp);
    }
    return out;
}

}  // namespace

Font::GlyphBox Font::Glyph(int codepoint, float pixelHeight) const {
    GlyphBox box;
    if (!info_) {
        return box;
    }
    const auto* info = static_cast<const stbtt_fontinfo*>(info_);
    // Glyph index 0 means the font has no glyph for the code point.
    box.present = stbtt_FindGlyphIndex(info, codepoint) != 0;
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    // A subpixel shift of 0 matches Draw when the pen sits on a whole pixel.
    stbtt_GetCodepointBitmapBoxSubpixel(info, codepoint, scale, scale, 0, 0, &box.x0, &box.y0,
                                        &box.x1, &box.y1);
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(info, codepoint, &advance, &lsb);
    box.advance = advance * scale;
    return box;
}

void Font::VerticalMetrics(float pixelHeight, float* ascent, float* descent) const {
    *ascent = 0;
    *descent = 0;
    if (!info_) {
        return;
    }
    const auto* info = static_cast<const stbtt_fontinfo*>(info_);
    // This scale makes ascent minus descent equal pixelHeight. The line gap is read but not
    // returned.
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    int up = 0, down = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &up, &down, &gap);
    *ascent = up * scale;
    *descent = down * scale;
}

float Font::TextWidth(const std::string& text, float pixelHeight) const {
    if (!info_) {
        return 0;
    }
    const auto* info = static_cast<const stbtt_fontinfo*>(info_);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    const std::vector<int> cps = CodePoints(text);
    float width = 0;
    // Sums advances plus kerning between each consecutive pair, the same pen motion as Draw, so
    // DrawCentred's width matches what Draw paints.
    for (size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(info, cps[i], &advance, &lsb);
        width += advance * scale;
        if (i + 1 < cps.size()) {
            width += stbtt_GetCodepointKernAdvance(info, cps[i], cps[i + 1]) * scale;
        }
    }
    return width;
}

float Font::Draw(Image& img, const std::string& text, float x, float baseline, float pixelHeight,
                 const Colour& c) const {
    if (!info_) {
        return 0;
    }
    const auto* info = static_cast<const stbtt_fontinfo*>(info_);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    const std::vector<int> cps = CodePoints(text);
    const float start = x;
    for (size_t i = 0; i < cps.size(); ++i) {
        // The glyph is placed at floor(x), and the fraction fx is rendered as a subpixel shift, so
        // glyph positions keep their fractional spacing.
        const float fx = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(info, cps[i], scale, scale, fx, 0, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(w) * h);
            stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), w, h, w, scale, scale, fx, 0,
                                              cps[i]);
            const int ox = static_cast<int>(std::floor(x)) + x0;
            // The baseline is rounded to a whole row; there is no vertical subpixel shift.
            const int oy = static_cast<int>(std::lround(baseline)) + y0;
            for (int gy = 0; gy < h; ++gy) {
                for (int gx = 0; gx < w; ++gx) {
                    const int px = ox + gx, py = oy + gy;
                    const unsigned char cov = glyph[static_cast<size_t>(gy) * w + gx];
                    // Zero-coverage pixels and pixels outside the image are skipped, since At and
                    // Set do no bounds checks.
                    if (cov && px >= 0 && py >= 0 && px < img.Width() && py < img.Height()) {
                        Colour under = img.At(px, py);
                        // Source-over with the glyph's coverage.
                        const float a = c.a * cov / 255.0f;
                        // Source-over done in straight alpha through At and Set; this matches
                        // blending premultiplied values.
                        const float outA = a + under.a * (1 - a);
                        Colour out{0, 0, 0, outA};
                        if (outA > 0) {
                            out.r = (c.r * a + under.r * under.a * (1 - a)) / outA;
                            out.g = (c.g * a + under.g * under.a * (1 - a)) / outA;
                            out.b = (c.b * a + under.b * under.a * (1 - a)) / outA;
                        }
                        img.Set(px, py, out);
                    }
                }
            }
        }
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(info, cps[i], &advance, &lsb);
        // The pen moves by the advance and kerning even for glyphs with empty bitmaps, such as
        // spaces.
        x += advance * scale;
        if (i + 1 < cps.size()) {
            x += stbtt_GetCodepointKernAdvance(info, cps[i], cps[i + 1]) * scale;
        }
    }
    return x - start;
}

void Font::DrawOutlined(Image& img, const std::string& text, float x, float baseline,
                        float pixelHeight, const Colour& fill, const Colour& outline,
                        float width) const {
    // The outline is the text stamped around a circle of the outline's width.
    const int steps = 16;
    for (int k = 0; k < steps; ++k) {
        // Sixteen copies 22.5 degrees apart on a circle of radius width; the fill is drawn last,
        // on top.
        const float a = k * 2.0f * 3.14159265f / steps;
        Draw(img, text, x + std::cos(a) * width, baseline + std::sin(a) * width, pixelHeight,
             outline);
    }
    Draw(img, text, x, baseline, pixelHeight, fill);
}

void Font::DrawCentred(Image& img, const std::string& text, float cx, float cy, float pixelHeight,
                       const Colour& fill, const Colour& outline, float outlineWidth) const {
    if (!info_) {
        return;
    }
    const auto* info = static_cast<const stbtt_fontinfo*>(info_);
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The cap height from the letter H keeps labels optically centred in their buttons.
    stbtt_GetCodepointBox(info, 'H', &x0, &y0, &x1, &y1);
    // The cap height is the H glyph's box height in font units, scaled to pixels.
    const float capHeight = (y1 - y0) * scale;
    const float x = cx - TextWidth(text, pixelHeight) * 0.5f;
    // With y down, this puts the H's top at cy - capHeight/2. A 20 px cap height at cy=50 gives
    // baseline 60 and the top at 40.
    const float baseline = cy + capHeight * 0.5f;
    if (outlineWidth > 0) {
        DrawOutlined(img, text, x, baseline, pixelHeight, fill, outline, outlineWidth);
    } else {
        Draw(img, text, x, baseline, pixelHeight, fill);
    }
}

}  // namespace Art
