// Parallax layers for the two level themes, far to near: 0 fills the view (opaque), 1 and
// 2 are strips for the lower part of the view, transparent above their skyline so the
// farther layers show. Every layer repeats sideways without a seam (whatever crosses the
// right edge comes back on the left), so a level can lay copies side by side.
//
// Each layer is drawn at twice its size and halved: the edges stay smooth while the files
// stay within the memory budget. Colours darken and desaturate with distance.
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

void Poster(Image& img, float cx, float cy, float w, float h, float tilt, uint32_t paper,
            uint32_t mark, int kind) {
    const Point c{cx, cy};
    img.FillOutlined(Rotate(Box(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 3), c, tilt),
                     Hex(paper), Ink(), 4);
    Shape symbol = Circle({cx, cy - h * 0.1f}, w * 0.28f);
    if (kind == 1) {
        symbol = Star({cx, cy - h * 0.1f}, w * 0.32f, w * 0.14f, 5);
    } else if (kind == 2) {
        symbol = Polygon({{cx + w * 0.05f, cy - h * 0.38f},
                          {cx - w * 0.22f, cy},
                          {cx, cy},
                          {cx - w * 0.08f, cy + h * 0.2f},
                          {cx + w * 0.24f, cy - h * 0.12f},
                          {cx + w * 0.02f, cy - h * 0.12f}});
    }
    img.Fill(Rotate(symbol, c, tilt), Hex(mark));
    for (float k : {0.25f, 0.36f}) {
        img.Fill(
            Rotate(Box(cx - w * 0.32f, cy + h * k - 3, cx + w * 0.32f, cy + h * k + 3), c, tilt),
            Shade(Hex(paper), 0.6f));
    }
}

Image ClubWall() {
    const float w = 960, h = 540;
    Image img(960, 540);
    img.Fill(Box(0, 0, w, h), VerticalGradient(0, h, Hex(0x150F26), Hex(0x2E2152)));
    img.Fill(Box(0, 0, w, h), [](float x, float y) {
        const int row = static_cast<int>(y / 40);
        const float bx = std::fmod(x + (row % 2) * 40, 80.0f), by = std::fmod(y, 40.0f);
        return Hex(Palette::kNight, (bx < 4 || by < 4) ? 0.6f : 0.0f);
    });
    // String lights: one sagging wire per half of the layer.
    for (float x0 : {0.0f, 480.0f}) {
        const auto sag = [x0](float x) { return 40 + 46 * std::sin((x - x0) / 480 * kPi); };
        for (float x = x0; x < x0 + 480; x += 4) {
            img.Fill(Capsule({x, sag(x)}, {x + 4, sag(x + 4)}, 1.5f), Ink());
        }
        for (float x = x0 + 24; x < x0 + 480; x += 48) {
            const uint32_t colour = static_cast<int>(x / 48) % 3 == 0   ? Palette::kPink
                                    : static_cast<int>(x / 48) % 3 == 1 ? Palette::kAmber
                                                                        : Palette::kCyan;
            Glow(img, Circle({x, sag(x) + 8}, 6), Hex(colour), 10, 0.5f);
            img.FillOutlined(Circle({x, sag(x) + 8}, 6), Hex(colour), Ink(), 2);
        }
    }
    // Neon: the word LIVE and a note.
    const Colour pink = Hex(Palette::kPink);
    Glow(img, Box(120, 150, 340, 250, 14), pink, 26, 0.35f);
    img.FillOutlined(Box(120, 150, 340, 250, 14), Hex(0x1C1530), Ink(), 4);
    img.Fill(Subtract(Box(128, 158, 332, 242, 10), Box(134, 164, 326, 236, 8)), pink);
    CentredText(img, TitleFont(), "LIVE", 230, 201, 180, 70, Hex(0xFFD0E0), pink, 4);
    const Shape note = Note({730, 230}, 34);
    Glow(img, note, Hex(Palette::kCyan), 20, 0.5f);
    img.FillOutlined(note, Hex(Palette::kCyan), Ink(), 4);
    Poster(img, 450, 220, 90, 128, -4, Palette::kCream, Palette::kRed, 0);
    Poster(img, 560, 214, 90, 128, 3, Palette::kAmber, Palette::kNight, 1);
    Poster(img, 880, 230, 90, 128, -2, Palette::kCyan, Palette::kOutline, 2);
    return Downscaled(img, 720, 405);
}

void SpeakerStack(Image& img, float x, float floor, float w, int count) {
    const float ch = w * 0.7f;
    for (int i = 0; i < count; ++i) {
        const float y0 = floor - ch * (i + 1);
        img.FillOutlined(Box(x, y0, x + w, y0 + ch, 8), Hex(0x2A2040), Ink(), 5);
        for (float fx : {0.3f, 0.7f}) {
            img.Fill(Ring({x + w * fx, y0 + ch * 0.55f}, w * 0.15f, 6), Hex(0x44386A));
        }
    }
}

void MicStand(Image& img, float x, float floor) {
    img.FillOutlined(Capsule({x, floor}, {x, floor - 260}, 4), Hex(0x44386A), Ink(), 4);
    img.FillOutlined(Capsule({x, floor - 260}, {x + 70, floor - 290}, 4), Hex(0x44386A), Ink(), 4);
    img.FillOutlined(Capsule({x + 70, floor - 290}, {x + 90, floor - 298}, 9), Hex(0x5A4C82), Ink(),
                     4);
    img.FillOutlined(Polygon({{x - 40, floor}, {x, floor - 30}, {x + 40, floor}}), Hex(0x2A2040),
                     Ink(), 4);
}

void Bar(Image& img, float x, float floor) {
    img.FillOutlined(Box(x, floor - 250, x + 420, floor - 236, 4), Hex(0x44386A), Ink(), 4);
    for (int k = 0; k < 7; ++k) {
        const float bx = x + 30 + k * 55.0f;
        const float tall = 50 + 25 * Noise(k, 0, 9);
        const uint32_t glass = k % 3 == 0   ? Palette::kGreen
                               : k % 3 == 1 ? Palette::kAmber
                                            : Palette::kPink;
        img.FillOutlined(Union(Box(bx - 10, floor - 250 - tall * 0.7f, bx + 10, floor - 250, 4),
                               Box(bx - 4, floor - 250 - tall, bx + 4, floor - 250 - tall * 0.6f)),
                         Shade(Hex(glass), 0.55f), Ink(), 3);
    }
    img.FillOutlined(Box(x - 20, floor - 130, x + 440, floor, 8), Hex(0x2A2040), Ink(), 5);
    img.Fill(Box(x - 12, floor - 122, x + 432, floor - 112, 3), Hex(Palette::kPink, 0.8f));
    for (float sx : {x + 60, x + 200, x + 340}) {
        img.FillOutlined(Capsule({sx, floor}, {sx, floor - 90}, 5), Hex(0x44386A), Ink(), 4);
        img.FillOutlined(Box(sx - 34, floor - 104, sx + 34, floor - 88, 6), Hex(0x5A4C82), Ink(),
                         4);
    }
}

Image ClubMiddle() {
    const float w = 1920, h = 540;
    Image img(1920, 540);
    const float floor = 520;
    SpeakerStack(img, 60, floor, 220, 3);
    MicStand(img, 420, floor);
    Bar(img, 640, floor);
    SpeakerStack(img, 1240, floor, 180, 2);
    MicStand(img, 1530, floor);
    SpeakerStack(img, 1660, floor, 200, 2);
    img.FillOutlined(Box(-10, floor, w + 10, h + 10), Hex(0x1C1530), Ink(), 5);
    return Downscaled(img, 960, 270);
}

Image Crowd() {
    const float w = 1920, h = 360;
    Image img(1920, 360);
    const Colour body = Hex(0x120D1A);
    const Colour rim = Hex(0x2E2348);
    for (int i = 0; i < 30; ++i) {
        const float x = i * 64.0f + 20 * Noise(i, 0, 31);
        const float top = 150 + 70 * Noise(i, 1, 31);
        const bool armUp = Noise(i, 2, 31) < 0.45f;
        const bool phone = Noise(i, 3, 31) < 0.3f;
        Wrapped(w, [&](float dx) {
            const float px = x + dx;
            Shape person =
                Union(Circle({px, top}, 30), Box(px - 46, top + 34, px + 46, h + 20, 30));
            if (armUp) {
                const float side = Noise(i, 4, 31) < 0.5f ? -1.0f : 1.0f;
                person = Union(person,
                               Capsule({px + side * 34, top + 60}, {px + side * 60, top - 70}, 12));
                if (phone) {
                    const Point screen{px + side * 62, top - 92};
                    Glow(img, Box(screen.x - 10, screen.y - 16, screen.x + 10, screen.y + 16, 3),
                         Hex(Palette::kCyan), 18, 0.45f);
                    img.Fill(Box(screen.x - 10, screen.y - 16, screen.x + 10, screen.y + 16, 3),
                             Hex(0xCFFFFA));
                }
            }
            img.Fill(Grow(person, 3), rim);
            img.Fill(person, body);
        });
    }
    return Downscaled(img, 960, 180);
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
    AddStill(set, "Bg_Rooftop_0", NightSky());
    AddStill(set, "Bg_Rooftop_1", CityMiddle());
    AddStill(set, "Bg_Rooftop_2", Rooftops());
}

}  // namespace Art
