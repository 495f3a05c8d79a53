// Parallax layers for the two level themes, far to near: 0 is the back (opaque), 1 and 2
// are strips for the lower part of the view, transparent above their skyline so the
// farther layers show. Every layer repeats sideways without a seam (whatever crosses the
// right edge comes back on the left), so a level can lay copies side by side.
//
// Each layer is drawn at twice its size and halved: the edges stay smooth while the files
// stay within the memory budget. Colours darken and desaturate with distance.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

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

// --- Rooftop -------------------------------------------------------------------------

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

Image NightSky() {
    const float w = 960, h = 540;
    Image img(960, 540);
    img.Fill(Box(0, 0, w, h), [](float, float y) {
        const float t = y / 540;
        return t < 0.6f ? Mix(Hex(Palette::kNight), Hex(Palette::kNightLight), t / 0.6f)
                        : Mix(Hex(Palette::kNightLight),
                              Mix(Hex(Palette::kNightLight), Hex(Palette::kPink), 0.45f),
                              (t - 0.6f) / 0.4f);
    });
    for (int i = 0; i < 90; ++i) {
        const float x = Noise(i, 0, 41) * w, y = Noise(i, 1, 41) * h * 0.6f;
        const float r = 1.2f + 2.2f * Noise(i, 2, 41);
        img.Fill(Circle({x, y}, r), Hex(Palette::kCream, 0.5f + 0.5f * Noise(i, 3, 41)));
    }
    img.Fill(Star({180, 90}, 12, 4, 4), Hex(Palette::kCream));
    img.Fill(Star({640, 60}, 9, 3, 4), Hex(Palette::kCream));
    Glow(img, Circle({760, 130}, 62), Hex(Palette::kCream), 40, 0.35f);
    img.FillOutlined(Circle({760, 130}, 62), Hex(Palette::kCream), Ink(), 4);
    img.Fill(Circle({736, 112}, 13), Hex(0xDCCFBE));
    img.Fill(Circle({782, 150}, 9), Hex(0xDCCFBE));
    img.Fill(Circle({772, 100}, 6), Hex(0xDCCFBE));
    Skyline(img, w, h, 400, 470, 40, 90, Hex(0x2A1F4A), false, 0.12f, 43);
    return Downscaled(img, 720, 405);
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

Image CityMiddle() {
    const float w = 1920, h = 540;
    Image img(1920, 540);
    Skyline(img, w, h, 170, 330, 150, 260, Hex(0x1E1636), true, 0.3f, 47);
    Billboard(img, 1180, 120);
    return Downscaled(img, 960, 270);
}

Image Rooftops() {
    const float w = 1920, h = 360;
    Image img(1920, 360);
    const Colour dark = Hex(0x120D1A);
    const Colour detail = Hex(0x2E2348);
    const float roof = 280;
    auto part = [&](const Shape& s) { img.FillOutlined(s, dark, detail, 3); };
    // Chimneys, air conditioners, dishes and vents, each at its fixed place.
    part(Box(120, 150, 190, roof + 10));
    part(Box(108, 140, 202, 160, 3));
    part(Box(420, 200, 580, roof + 10, 8));
    img.Fill(Ring({500, 240}, 26, 6), detail);
    part(Box(760, 120, 776, roof + 10));
    part(Rotate(Subtract(Circle({768, 120}, 46), Circle({790, 96}, 46)), {768, 120}, -20));
    part(Box(1000, 180, 1040, roof + 10));
    part(Capsule({1020, 180}, {1070, 150}, 18));
    part(Box(1300, 210, 1500, roof + 10, 6));
    for (float x = 1320; x < 1490; x += 24) {
        img.Fill(Box(x, 222, x + 10, roof - 10, 2), detail);
    }
    part(Box(1700, 170, 1760, roof + 10));
    part(Box(1690, 160, 1770, 178, 3));
    // A railing, a pipe run and the stairwell with its lit door.
    for (float x = 220; x <= 400; x += 20) {
        img.Fill(Box(x, 232, x + 4, roof), detail);
    }
    img.Fill(Box(216, 226, 408, 234, 2), detail);
    part(Capsule({600, 262}, {960, 262}, 8));
    part(Box(1540, 150, 1660, roof + 10));
    part(Box(1528, 138, 1672, 156, 3));
    Glow(img, Box(1578, 196, 1622, roof), Hex(Palette::kAmber), 20, 0.35f);
    img.Fill(Box(1578, 196, 1622, roof), Hex(Palette::kAmber, 0.85f));
    // The roof edge runs the whole width: the seam is in the middle of a plain band.
    img.FillOutlined(Box(-10, roof, w + 10, h + 10), dark, detail, 4);
    img.Fill(Box(-10, roof + 14, w + 10, roof + 20), detail);
    return Downscaled(img, 960, 180);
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
    AddStill(set, "Bg_Rooftop_0", NightSky());
    AddStill(set, "Bg_Rooftop_1", CityMiddle());
    AddStill(set, "Bg_Rooftop_2", Rooftops());
}

}  // namespace Art
