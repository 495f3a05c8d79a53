// Parallax layers for the two places the levels are set in, the club and the roof at
// night, far to near: 0 is the back (opaque), 1 and 2 are strips for the lower part of the
// view, transparent above their skyline so the farther layers show. Every layer repeats
// sideways without a seam (whatever crosses the right edge comes back on the left), so a
// level can lay copies side by side.
//
// Each layer is drawn at twice its size and halved: the edges stay smooth while the files
// stay within the memory budget. Colours darken and desaturate with distance.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr float kPi = 3.14159265f;

// Draws something at its place and one period to either side, for seamless repeats.
void Wrapped(float period, const std::function<void(float dx)>& draw) {
    for (float dx : {-period, 0.0f, period}) {
        draw(dx);
    }
}

// --- Club ----------------------------------------------------------------------------
//
// The club is built from pieces a level lays out itself, each drawn at 96 pixels per world
// unit: one texel per screen pixel at 1920 x 1080 with the default view, so nothing is
// blown up however close the camera comes. A picture big enough to fill the view at the
// levels' widest zoom at that density would not fit the memory budget, so the far wall is a
// brick tile that repeats both ways, with posters, neon and the lighting rig hung on it as
// pictures of their own, and the darkness above the rig is plain cover ("TintSquare").
// Painted at 192 pixels per unit and halved.
constexpr float kClubScale = 192.0f;  // canvas pixels per world unit

// Back-wall bricks, in canvas pixels: whole bricks fit the tile both ways.
constexpr float kBrickW = 120.0f, kBrickH = 54.0f, kMortar = 6.0f;

Image ClubWall() {
    const int w = 960, h = 540;  // 5 x 2.8125 units
    const int columns = static_cast<int>(w / kBrickW), rows = static_cast<int>(h / kBrickH);
    Image img(w, h);
    const Colour mortar = Hex(0x110C1E);
    img.Fill(Box(0, 0, static_cast<float>(w), static_cast<float>(h)), [=](float x, float y) {
        const int row = static_cast<int>(y / kBrickH);
        const float shifted = x + (row % 2) * kBrickW / 2;
        const int column = static_cast<int>(shifted / kBrickW) % columns;
        const float bx = std::fmod(shifted, kBrickW), by = std::fmod(y, kBrickH);
        if (bx < kMortar || by < kMortar) {
            return mortar;
        }
        // Each brick its own shade, repeating with the tile; a few are darker with soot.
        const float n = Noise(column, row % rows, 53);
        Colour brick = Mix(Hex(0x1D1635), Hex(0x282046), n);
        if (Noise(column, row % rows, 59) < 0.12f) {
            brick = Shade(brick, 0.75f);
        }
        // Light from above: the top edge of each brick a little lighter.
        return by < kMortar + 6 ? Shade(brick, 1.2f) : brick;
    });
    return Downscaled(img, w / 2, h / 2);
}

// A lighting truss with its lamps, beams and a string of bulbs, in front of the top of the
// wall. Its top rows are the darkness of the room (the fade's colour, opaque), so plain
// cover above it continues it without a seam; downwards it thins out to the wall.
Image ClubRig() {
    const float w = 1920, h = 576;  // 10 x 3 units
    Image img(static_cast<int>(w), static_cast<int>(h));
    const Colour dark = Hex(Palette::kTint);
    img.Fill(Box(0, 0, w, h), [=](float, float y) {
        const float t = std::clamp(1.0f - (y - 40) / 260, 0.0f, 1.0f);
        return Colour{dark.r, dark.g, dark.b, t * t * (3 - 2 * t)};
    });
    // Beams from the lamps, faint, fading as they fall.
    const float truss = 150;
    const uint32_t beams[] = {Palette::kPink, Palette::kCyan, Palette::kAmber};
    for (int i = 0; i < 6; ++i) {
        const float x = 160 + i * 320.0f;
        const Colour colour = Hex(beams[i % 3]);
        Wrapped(w, [&](float dx) {
            const float lean = (i % 2 ? 1.0f : -1.0f) * 90;
            img.Fill(Polygon({{x + dx - 14, truss + 70},
                              {x + dx + 14, truss + 70},
                              {x + dx + lean + 90, h},
                              {x + dx + lean - 90, h}}),
                     [=](float, float y) {
                         const float fade = 1.0f - (y - truss - 70) / (h - truss - 70);
                         return Colour{colour.r, colour.g, colour.b, 0.16f * fade};
                     });
        });
    }
    // The truss: two chords and the zig-zag between them, the whole width.
    const Colour steel = Shade(Hex(Palette::kSteel), 0.45f);
    for (float chord : {truss - 30, truss + 30}) {
        img.FillOutlined(Box(-10, chord - 7, w + 10, chord + 7), steel, Ink(), 4);
    }
    for (float x = 0; x < w; x += 80) {
        Wrapped(w, [&](float dx) {
            img.FillOutlined(Capsule({x + dx, truss + 26}, {x + dx + 40, truss - 26}, 4), steel,
                             Ink(), 3);
            img.FillOutlined(Capsule({x + dx + 40, truss - 26}, {x + dx + 80, truss + 26}, 4),
                             steel, Ink(), 3);
        });
    }
    // Par cans hanging from it, each lit in its beam's colour.
    for (int i = 0; i < 6; ++i) {
        const float x = 160 + i * 320.0f;
        const Colour colour = Hex(beams[i % 3]);
        img.FillOutlined(Box(x - 4, truss + 30, x + 4, truss + 48), steel, Ink(), 3);
        img.FillOutlined(Box(x - 24, truss + 44, x + 24, truss + 80, 6), Hex(0x2A2040), Ink(), 4);
        Glow(img, Box(x - 16, truss + 74, x + 16, truss + 84, 4), colour, 16, 0.6f);
        img.Fill(Box(x - 16, truss + 74, x + 16, truss + 84, 4), Shade(colour, 1.2f));
    }
    // A string of bulbs sagging between the cans.
    for (int i = 0; i < 6; ++i) {
        const float x0 = 160 + i * 320.0f + 30, x1 = x0 + 260;
        const auto sag = [=](float x) { return truss + 60 + 90 * std::sin((x - x0) / 260 * kPi); };
        for (float x = x0; x < x1; x += 6) {
            Wrapped(w, [&](float dx) {
                img.Fill(Capsule({x + dx, sag(x)}, {x + dx + 6, sag(x + 6)}, 2), Ink());
            });
        }
        for (int k = 1; k < 6; ++k) {
            const float x = x0 + k * 260 / 6.0f;
            const uint32_t colour = (i + k) % 3 == 0   ? Palette::kPink
                                    : (i + k) % 3 == 1 ? Palette::kAmber
                                                       : Palette::kCyan;
            Wrapped(w, [&](float dx) {
                Glow(img, Circle({x + dx, sag(x) + 10}, 8), Hex(colour), 14, 0.5f);
                img.FillOutlined(Circle({x + dx, sag(x) + 10}, 8), Hex(colour), Ink(), 3);
            });
        }
    }
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

// A gig poster pasted a little crooked: the band's name, its symbol, the date lines.
Image Poster(const std::string& band, uint32_t paper, uint32_t mark, int kind, float tilt) {
    const float w = 224, h = 304;
    Image img(static_cast<int>(w), static_cast<int>(h));
    const Point c{w / 2, h / 2};
    const float pw = 180, ph = 250;
    const float x0 = c.x - pw / 2, y0 = c.y - ph / 2;
    img.FillOutlined(Rotate(Box(x0, y0, x0 + pw, y0 + ph, 4), c, tilt), Hex(paper), Ink(), 6);
    Image face(static_cast<int>(w), static_cast<int>(h));
    CentredText(face, TitleFont(), band, c.x, y0 + 42, pw - 30, 50, Hex(mark), Ink(), 4);
    const Point at{c.x, c.y + 6};
    Shape symbol = Circle(at, pw * 0.24f);
    if (kind == 1) {
        symbol = Star(at, pw * 0.3f, pw * 0.13f, 5);
    } else if (kind == 2) {
        symbol = Polygon({{at.x + 10, at.y - 64},
                          {at.x - 40, at.y + 6},
                          {at.x - 2, at.y + 6},
                          {at.x - 16, at.y + 62},
                          {at.x + 42, at.y - 18},
                          {at.x + 4, at.y - 18}});
    }
    face.FillOutlined(symbol, Hex(mark), Ink(), 5);
    for (float k : {0.34f, 0.42f}) {
        face.Fill(Box(c.x - pw * 0.32f, c.y + ph * k - 5, c.x + pw * 0.32f, c.y + ph * k + 5, 3),
                  Shade(Hex(paper), 0.6f));
    }
    // The printing turns with the paper.
    Image turned(static_cast<int>(w), static_cast<int>(h));
    turned.Fill(Rotate(Box(0, 0, w, h), c, tilt), [&](float x, float y) {
        const float r = -tilt * kPi / 180;
        const float dx = x - c.x, dy = y - c.y;
        const int sx = static_cast<int>(c.x + dx * std::cos(r) - dy * std::sin(r));
        const int sy = static_cast<int>(c.y + dx * std::sin(r) + dy * std::cos(r));
        return sx < 0 || sy < 0 || sx >= face.Width() || sy >= face.Height() ? Colour{0, 0, 0, 0}
                                                                             : face.At(sx, sy);
    });
    img.Draw(turned, 0, 0);
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

Image NeonLive() {
    const float w = 672, h = 336;
    Image img(static_cast<int>(w), static_cast<int>(h));
    const Colour pink = Hex(Palette::kPink);
    const Shape board = Box(80, 60, 592, 276, 28);
    Glow(img, board, pink, 56, 0.35f);
    img.FillOutlined(board, Hex(0x1C1530), Ink(), 8);
    img.Fill(Subtract(Box(96, 76, 576, 260, 20), Box(108, 88, 564, 248, 14)), pink);
    CentredText(img, TitleFont(), "LIVE", w / 2, 172, 400, 150, Hex(0xFFD0E0), pink, 8);
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

Image NeonNote() {
    const float w = 288, h = 352;
    Image img(static_cast<int>(w), static_cast<int>(h));
    const Shape note = Note({110, 260}, 78);
    Glow(img, note, Hex(Palette::kCyan), 44, 0.5f);
    img.FillOutlined(note, Hex(Palette::kCyan), Ink(), 8);
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

void SpeakerStack(Image& img, float x, float floor, float w, int count) {
    const float ch = w * 0.7f;
    for (int i = 0; i < count; ++i) {
        const float y0 = floor - ch * (i + 1);
        img.FillOutlined(Box(x, y0, x + w, y0 + ch, 10), Hex(0x2A2040), Ink(), 6);
        for (float fx : {0.3f, 0.7f}) {
            img.Fill(Ring({x + w * fx, y0 + ch * 0.55f}, w * 0.15f, 8), Hex(0x44386A));
            img.Fill(Circle({x + w * fx, y0 + ch * 0.55f}, w * 0.05f), Hex(0x44386A));
        }
        img.Fill(Box(x + 12, y0 + 10, x + w - 12, y0 + 18, 3), Hex(0x3A2E5A));
    }
}

// Sizes in units of a stage about 1.6 m tall players would use.
void MicStand(Image& img, float x, float floor) {
    const float top = floor - 1.5f * kClubScale;
    const Colour metal = Hex(0x44386A);
    img.FillOutlined(Capsule({x, floor - 20}, {x, top}, 6), metal, Ink(), 5);
    img.FillOutlined(Capsule({x, top}, {x + 100, top - 40}, 6), metal, Ink(), 5);
    img.FillOutlined(Capsule({x + 100, top - 40}, {x + 128, top - 52}, 13), Hex(0x5A4C82), Ink(),
                     5);
    img.FillOutlined(Polygon({{x - 60, floor}, {x, floor - 44}, {x + 60, floor}}), Hex(0x2A2040),
                     Ink(), 5);
}

void Bar(Image& img, float x, float floor) {
    const float counter = 1.0f * kClubScale, width = 3.6f * kClubScale;
    const float shelf = floor - counter - 150;
    img.FillOutlined(Box(x, shelf - 16, x + width, shelf, 5), Hex(0x44386A), Ink(), 5);
    for (int k = 0; k < 9; ++k) {
        const float bx = x + 50 + k * (width - 100) / 8;
        const float tall = 80 + 40 * Noise(k, 0, 9);
        const uint32_t glass = k % 3 == 0   ? Palette::kGreen
                               : k % 3 == 1 ? Palette::kAmber
                                            : Palette::kPink;
        img.FillOutlined(Union(Box(bx - 15, shelf - 16 - tall * 0.7f, bx + 15, shelf - 16, 5),
                               Box(bx - 6, shelf - 16 - tall, bx + 6, shelf - 16 - tall * 0.6f)),
                         Shade(Hex(glass), 0.55f), Ink(), 4);
    }
    img.FillOutlined(Box(x - 30, floor - counter, x + width + 30, floor, 10), Hex(0x2A2040), Ink(),
                     6);
    img.Fill(Box(x - 20, floor - counter + 12, x + width + 20, floor - counter + 26, 4),
             Hex(Palette::kPink, 0.8f));
    for (float sx : {x + 0.2f * width, x + 0.5f * width, x + 0.8f * width}) {
        img.FillOutlined(Capsule({sx, floor}, {sx, floor - 0.7f * counter}, 7), Hex(0x44386A),
                         Ink(), 5);
        img.FillOutlined(
            Box(sx - 50, floor - 0.7f * counter - 22, sx + 50, floor - 0.7f * counter, 8),
            Hex(0x5A4C82), Ink(), 5);
    }
}

// Stage gear and the bar along the back of the room, standing on a strip of floor.
Image ClubMiddle() {
    const float w = 1920, h = 768;  // 10 x 4 units
    Image img(static_cast<int>(w), static_cast<int>(h));
    const float floor = h - 40;
    SpeakerStack(img, 40, floor, 300, 2);
    MicStand(img, 470, floor);
    Bar(img, 720, floor);
    SpeakerStack(img, 1500, floor, 240, 3);
    img.FillOutlined(Box(-10, floor, w + 10, h + 10), Hex(0x1C1530), Ink(), 6);
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

// The crowd's heads and raised hands. Its bottom rows are the fade's colour, opaque, so
// plain cover below continues it when the strip rises with the camera.
Image Crowd() {
    const float w = 1920, h = 540;  // 10 x 2.8125 units
    Image img(static_cast<int>(w), static_cast<int>(h));
    const Colour body = Hex(Palette::kTint);
    const Colour rim = Hex(0x2E2348);
    for (int i = 0; i < 24; ++i) {
        const float x = i * 80.0f + 24 * Noise(i, 0, 31);
        const float top = 170 + 80 * Noise(i, 1, 31);
        const bool armUp = Noise(i, 2, 31) < 0.45f;
        const bool phone = Noise(i, 3, 31) < 0.3f;
        Wrapped(w, [&](float dx) {
            const float px = x + dx;
            Shape person =
                Union(Circle({px, top}, 26), Box(px - 44, top + 30, px + 44, h + 20, 28));
            if (armUp) {
                const float side = Noise(i, 4, 31) < 0.5f ? -1.0f : 1.0f;
                person = Union(person,
                               Capsule({px + side * 32, top + 56}, {px + side * 56, top - 90}, 11));
                if (phone) {
                    const Point screen{px + side * 58, top - 110};
                    const Shape glass =
                        Box(screen.x - 10, screen.y - 16, screen.x + 10, screen.y + 16, 3);
                    Glow(img, glass, Hex(Palette::kCyan), 18, 0.45f);
                    img.Fill(glass, Hex(0xCFFFFA));
                }
            }
            img.Fill(Grow(person, 4), rim);
            img.Fill(person, body);
        });
    }
    img.Fill(Box(-10, h - 24, w + 10, h + 10), body);
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

// --- Roof --------------------------------------------------------------------------------

// A row of buildings across the whole period, heights from noise, windows lit here and there.
void Skyline(Image& img, float period, float base, float minTop, float maxTop, float minW,
             float maxW, const Colour& fill, bool outlined, float windowChance, uint32_t seed) {
    float x = 0;
    int i = 0;
    while (x < period) {
        float bw = minW + (maxW - minW) * Noise(i, 0, seed);
        if (x + bw > period - minW * 0.5f) {
            bw = period - x;  // the last one closes the period exactly
        }
        const float top = minTop + (maxTop - minTop) * Noise(i, 1, seed);
        const float bx = x;
        const int index = i;
        Wrapped(period, [&](float dx) {
            const Shape building = Box(bx + dx, top, bx + bw + dx + 1, base + 20);
            if (outlined) {
                img.FillOutlined(building, fill, Ink(), 4);
            } else {
                img.Fill(building, fill);
            }
            for (float wy = top + 22; wy < base - 20; wy += 34) {
                for (float wx = bx + 16; wx < bx + bw - 22; wx += 30) {
                    const float n = Noise(static_cast<int>(wx), static_cast<int>(wy), seed + 1);
                    if (n < windowChance) {
                        const uint32_t light =
                            n < windowChance * 0.25f ? Palette::kCyan : Palette::kAmber;
                        img.Fill(Box(wx + dx, wy, wx + 12 + dx, wy + 16, 1),
                                 Hex(light, outlined ? 0.9f : 0.5f));
                    }
                }
            }
            // Some roofs carry a water tower or an antenna.
            const float extra = Noise(index, 2, seed);
            if (outlined && extra < 0.3f && bw > 120) {
                const float tx = bx + bw * 0.5f + dx;
                img.FillOutlined(Box(tx - 30, top - 40, tx - 24, top), fill, Ink(), 3);
                img.FillOutlined(Box(tx + 24, top - 40, tx + 30, top), fill, Ink(), 3);
                img.FillOutlined(
                    Union(Box(tx - 36, top - 96, tx + 36, top - 36, 6),
                          Polygon({{tx - 42, top - 96}, {tx, top - 126}, {tx + 42, top - 96}})),
                    Shade(Hex(Palette::kWood), 0.45f), Ink(), 4);
            } else if (outlined && extra < 0.55f) {
                const float ax = bx + bw * 0.7f + dx;
                img.FillOutlined(Capsule({ax, top}, {ax, top - 90}, 3), fill, Ink(), 3);
                Glow(img, Circle({ax, top - 92}, 6), Hex(Palette::kRed), 12, 0.7f);
                img.Fill(Circle({ax, top - 92}, 6), Hex(Palette::kRed));
            }
        });
        x += bw;
        ++i;
    }
}

// The roof is laid out like the club: pieces at 96 pixels per world unit, painted at 192
// and halved. The far layer is a strip of sky over the distant city with a tile of stars
// above it, both on one flat night colour so they meet without a seam, and the city's
// silhouettes running down into the fade's colour so plain cover continues them below.
// The nearer strips stand on that colour too.
constexpr uint32_t kRoofSkyTop = 0x110C22;
// How likely a star is on any patch of the flat sky, so the strip and the tile match.
constexpr float kStarsPerPixel = 0.00009f;

// Stars over [x0, x1] x [y0, y1], each wrapped by `period` sideways (and `periodY`
// downwards when given) so the tile repeats both ways; `fade` dims them towards y1.
void Stars(Image& img, float x0, float y0, float x1, float y1, float period, float periodY,
           bool fade, uint32_t seed) {
    const int count = static_cast<int>((x1 - x0) * (y1 - y0) * kStarsPerPixel);
    for (int i = 0; i < count; ++i) {
        const float x = x0 + Noise(i, 0, seed) * (x1 - x0);
        const float y = y0 + Noise(i, 1, seed) * (y1 - y0);
        const float r = 1.6f + 2.4f * Noise(i, 2, seed) * Noise(i, 3, seed);
        float alpha = 0.35f + 0.65f * Noise(i, 4, seed);
        if (fade) {
            alpha *= std::clamp(1.0f - (y - y0) / (y1 - y0), 0.0f, 1.0f);
        }
        // The big twinkling ones only on the strip: repeated up the tile they would line up.
        const bool bright = periodY <= 0 && Noise(i, 5, seed) < 0.05f;
        const uint32_t colour = Noise(i, 6, seed) < 0.2f ? 0xCFFFFA : Palette::kCream;
        for (float dy :
             periodY > 0 ? std::vector<float>{-periodY, 0.0f, periodY} : std::vector<float>{0.0f}) {
            Wrapped(period, [&](float dx) {
                const Point at{x + dx, y + dy};
                if (bright) {
                    Glow(img, Circle(at, 3), Hex(colour), 10, 0.5f * alpha);
                    img.Fill(Star(at, 11, 2.5f, 4), Hex(colour, alpha));
                } else {
                    img.Fill(Circle(at, r), Hex(colour, alpha));
                }
            });
        }
    }
}

// A picture without its top `top` rows: the roof's nearer strips are laid out on canvases
// as tall as the club's and cut down to the part with something on it, which keeps the
// set within its memory budget.
Image Trimmed(const Image& src, int top) {
    Image out(src.Width(), src.Height() - top);
    out.Draw(src, 0, static_cast<float>(-top));
    return out;
}

// The stars' tile: flat night with stars, repeating both ways, for the sky above the strip.
Image RoofStars() {
    const float w = 768, h = 432;  // 4 x 2.25 units
    Image img(static_cast<int>(w), static_cast<int>(h));
    img.Fill(Box(0, 0, w, h), Hex(kRoofSkyTop));
    Stars(img, 0, 0, w, h, w, h, false, 61);
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

// The sky down to the horizon: night at the top, the city's glow low down, and the far
// city's silhouettes in front of it with a few windows still lit, sinking into the dark.
Image RoofSky() {
    const float w = 1920, h = 640;  // 10 x 3.33 units
    Image img(static_cast<int>(w), static_cast<int>(h));
    // Flat at the top, where the stars' tile meets it, then down to the horizon's glow.
    const float flat = 16, horizon = 476;
    const Colour top = Hex(kRoofSkyTop);
    const Colour haze = Mix(Hex(Palette::kNightLight), Hex(Palette::kPink), 0.4f);
    img.Fill(Box(0, 0, w, h), [=](float, float y) {
        if (y < flat) {
            return top;
        }
        const float t = std::min(1.0f, (y - flat) / (horizon - flat));
        return t < 0.6f ? Mix(top, Hex(Palette::kNight), t / 0.6f)
                        : Mix(Hex(Palette::kNight), haze, (t - 0.6f) / 0.4f);
    });
    Stars(img, 0, 0, w, 120, w, 0, false, 67);
    Stars(img, 0, 120, w, horizon - 120, w, 0, true, 71);
    const Colour dark = Hex(Palette::kTint);
    Skyline(img, w, h, 336, 466, 50, 120, dark, false, 0.1f, 73);
    // A few masts over the far city, their lamps warning aircraft.
    for (int i = 0; i < 3; ++i) {
        const float x = 300 + i * 640 + 90 * Noise(i, 0, 79);
        const float foot = 416 + 30 * Noise(i, 1, 79);
        img.Fill(Polygon({{x - 10, foot}, {x, foot - 150}, {x + 10, foot}}), dark);
        Glow(img, Circle({x, foot - 152}, 5), Hex(Palette::kRed), 14, 0.7f);
        img.Fill(Circle({x, foot - 152}, 5), Hex(Palette::kRed));
    }
    // The lower storeys fade into the dark, ending in the fade's colour.
    img.Fill(Box(0, h - 170, w, h), [=](float, float y) {
        const float t = std::clamp((y - (h - 170)) / 140, 0.0f, 1.0f);
        return Colour{dark.r, dark.g, dark.b, t};
    });
    return Downscaled(img, static_cast<int>(w / 2), static_cast<int>(h / 2));
}

Image RoofMoon() {
    const float size = 384;
    Image img(static_cast<int>(size), static_cast<int>(size));
    const Point c{size / 2, size / 2};
    const Shape moon = Circle(c, 96);
    Glow(img, moon, Hex(Palette::kCream), 90, 0.3f);
    img.FillOutlined(moon, Hex(Palette::kCream), Ink(), 6);
    // A crescent of shade on the side away from the light, and a few craters.
    img.Fill(Intersect(moon, Subtract(Circle(c, 96), Circle({c.x - 26, c.y - 18}, 96))),
             Hex(0xDCCFBE));
    for (const auto& [dx, dy, r] :
         {std::tuple{-34.0f, -28.0f, 20.0f}, std::tuple{30.0f, 24.0f, 14.0f},
          std::tuple{14.0f, -46.0f, 9.0f}, std::tuple{-20.0f, 42.0f, 11.0f}}) {
        img.Fill(Circle({c.x + dx, c.y + dy}, r), Hex(0xDCCFBE));
    }
    return Downscaled(img, static_cast<int>(size / 2), static_cast<int>(size / 2));
}

void Billboard(Image& img, float x, float top) {
    for (float lx : {x + 60, x + 300}) {
        img.FillOutlined(Box(lx - 6, top + 120, lx + 6, top + 240), Hex(0x1E1636), Ink(), 3);
    }
    const Shape board = Box(x, top, x + 360, top + 130, 6);
    Glow(img, board, Hex(Palette::kPink), 22, 0.35f);
    img.FillOutlined(board, Hex(0x1C1530), Ink(), 5);
    img.Fill(Subtract(Box(x + 8, top + 8, x + 352, top + 122, 4),
                      Box(x + 13, top + 13, x + 347, top + 117, 3)),
             Hex(Palette::kPink));
    img.Draw(LoudmereTag(300, 80), x + 30, top + 10);
    CentredText(img, BoldFont(), "LIVE TONIGHT", x + 180, top + 102, 220, 26, Hex(Palette::kCyan),
                Ink(), 2.5f);
}

// The city across the street: blocks with lit windows, water towers and masts on their
// roofs, and the venue's billboard; the lower storeys sink into the dark.
Image RoofCity() {
    const float w = 1920, h = 768;  // 10 x 4 units, trimmed to 3.33
    Image img(static_cast<int>(w), static_cast<int>(h));
    Skyline(img, w, h, 260, 470, 150, 270, Hex(0x1E1636), true, 0.3f, 47);
    Billboard(img, 1180, 150);
    const Colour dark = Hex(Palette::kTint);
    img.Fill(Box(0, h - 220, w, h), [=](float, float y) {
        const float t = std::clamp((y - (h - 220)) / 190, 0.0f, 1.0f);
        return Colour{dark.r, dark.g, dark.b, t * t};
    });
    return Downscaled(Trimmed(img, 128), static_cast<int>(w / 2), static_cast<int>((h - 128) / 2));
}

// What stands on the roof behind the players: ducts, vents, an air handler, the frame of
// a neon sign and antennae, in the dark with the moon catching their top edges, along the
// roof's far parapet. Below the parapet's top the strip is the fade's colour.
Image RoofClutter() {
    const float w = 1920, h = 576;  // 10 x 3 units, trimmed to 2.67
    Image img(static_cast<int>(w), static_cast<int>(h));
    const Colour body = Hex(0x150F24);
    const Colour rim = Hex(0x33285A);
    const Colour lit = Hex(0x54478A);
    const float roof = 470;
    auto part = [&](const Shape& s) {
        img.Fill(Grow(s, 4), rim);
        img.Fill(s, body);
    };
    // The moon is high on the right: a thin lit edge along each top.
    auto litTop = [&](float x0, float x1, float y) { img.Fill(Box(x0, y, x1, y + 4, 2), lit); };

    // A duct rising out of the roof, over and down into an air handler.
    part(Union(Union(Box(80, 230, 150, roof + 10), Box(80, 230, 400, 290)),
               Box(340, 230, 400, 330)));
    for (float y = 260; y < roof; y += 70) {
        img.Fill(Box(74, y, 156, y + 8, 2), rim);
    }
    for (float x = 200; x < 340; x += 70) {
        img.Fill(Box(x, 224, x + 8, 296, 2), rim);
    }
    litTop(80, 400, 230);
    part(Box(300, 330, 560, roof + 10, 6));
    for (float y = 350; y < roof - 20; y += 16) {
        img.Fill(Box(320, y, 540, y + 6, 2), rim);
    }
    litTop(300, 560, 330);

    // Turbine vents: round heads of twisted vanes on short pipes.
    for (float x : {660.0f, 760.0f, 1640.0f}) {
        part(Union(Box(x - 14, 380, x + 14, roof + 10), Ellipse({x, 370}, 36, 30)));
        for (float k = -24; k <= 24; k += 12) {
            img.Fill(Capsule({x + k - 6, 350}, {x + k + 6, 392}, 2), rim);
        }
        litTop(x - 22, x + 22, 340);
    }

    // The frame of the venue's rooftop sign: a lattice of steel angles carrying neon
    // letters, one of them dark.
    const float fx0 = 900, fx1 = 1380, fy0 = 150, fy1 = 300;
    for (float x = fx0 + 30; x < fx1; x += 150) {
        part(Box(x - 8, fy1, x + 8, roof + 10));
        part(Capsule({x - 60, roof}, {x, fy1 + 20}, 5));
    }
    part(Subtract(Box(fx0, fy0, fx1, fy1, 4), Box(fx0 + 12, fy0 + 12, fx1 - 12, fy1 - 12)));
    for (float x = fx0 + 12; x < fx1 - 60; x += 60) {
        img.Fill(Capsule({x, fy1 - 14}, {x + 60, fy0 + 14}, 3), rim);
    }
    const char* letters = "MUSIC";
    for (int i = 0; i < 5; ++i) {
        const float cx = fx0 + 60 + i * 90;
        const std::string letter(1, letters[i]);
        if (i == 3) {
            CentredText(img, TitleFont(), letter, cx, (fy0 + fy1) / 2, 90, 120, Hex(0x2A2040), rim,
                        4);
            continue;
        }
        Image glow(static_cast<int>(w), static_cast<int>(h));
        CentredText(glow, TitleFont(), letter, cx, (fy0 + fy1) / 2, 90, 120, Hex(Palette::kPink),
                    Hex(Palette::kPink), 14);
        img.Draw(glow, 0, 0, w, h, 0.35f);
        CentredText(img, TitleFont(), letter, cx, (fy0 + fy1) / 2, 90, 120, Hex(0xFFD0E0),
                    Hex(Palette::kPink), 6);
    }

    // A mast with its rungs and a lamp, and a dish turned to the sky.
    part(Polygon({{1480, roof}, {1500, 120}, {1520, roof}}));
    for (float y = 160; y < roof; y += 60) {
        const float half = 20 * (y - 120) / (roof - 120) + 4;
        img.Fill(Box(1500 - half - 10, y, 1500 + half + 10, y + 5, 2), rim);
    }
    Glow(img, Circle({1500, 116}, 7), Hex(Palette::kRed), 18, 0.8f);
    img.Fill(Circle({1500, 116}, 7), Hex(Palette::kRed));
    part(Box(1560, 380, 1572, roof + 10));
    part(Rotate(Subtract(Circle({1566, 360}, 54), Circle({1590, 330}, 54)), {1566, 360}, -25));
    // A chimney stack and a short whip antenna at the right, a stairwell's lit door.
    part(Box(1730, 290, 1880, roof + 10));
    part(Box(1718, 280, 1892, 300, 3));
    litTop(1718, 1892, 280);
    Glow(img, Box(1770, 350, 1830, roof), Hex(Palette::kAmber), 22, 0.35f);
    img.Fill(Box(1770, 350, 1830, roof), Hex(Palette::kAmber, 0.85f));
    img.Fill(Box(1776, 356, 1824, roof), Hex(0xFFD35C, 0.6f));
    part(Capsule({1860, 280}, {1876, 120}, 3));
    part(Capsule({40, 230}, {30, 100}, 3));

    // The far parapet runs the whole width, the seam in a plain band; below it the dark.
    const Colour dark = Hex(Palette::kTint);
    img.Fill(Box(-10, roof - 4, w + 10, h + 10), rim);
    img.Fill(Box(-10, roof, w + 10, h + 10), dark);
    img.Fill(Box(-10, roof, w + 10, roof + 4), lit);
    img.Fill(Box(-10, roof + 22, w + 10, roof + 28), body);
    return Downscaled(Trimmed(img, 64), static_cast<int>(w / 2), static_cast<int>((h - 64) / 2));
}
}  // namespace

void MakeBackgroundArt(AssetSet& set) {
    AddStill(set, "Bg_Club_0", ClubWall());
    AddStill(set, "Bg_Club_1", ClubMiddle());
    AddStill(set, "Bg_Club_2", Crowd());
    AddStill(set, "Bg_Club_Rig", ClubRig());
    AddStill(set, "Bg_Club_NeonLive", NeonLive());
    AddStill(set, "Bg_Club_NeonNote", NeonNote());
    AddStill(set, "Bg_Club_PosterA", Poster("FUZZ", Palette::kCream, Palette::kRed, 0, -4));
    AddStill(set, "Bg_Club_PosterB", Poster("RIOT", Palette::kAmber, Palette::kNight, 1, 3));
    AddStill(set, "Bg_Club_PosterC", Poster("VOLT", Palette::kCyan, Palette::kPurple, 2, -2));
    AddStill(set, "Bg_Roof_Stars", RoofStars());
    AddStill(set, "Bg_Roof_Sky", RoofSky());
    AddStill(set, "Bg_Roof_Moon", RoofMoon());
    AddStill(set, "Bg_Roof_City", RoofCity());
    AddStill(set, "Bg_Roof_Clutter", RoofClutter());
}

}  // namespace Art
