// The opening of the game: the studio logo, the logo sprayed onto a wall during the splash,
// the loading screen with its spinning record, and the window icon.
//
// The splash plays 22 cells of a 6 x 4 sheet drawn 12 x 8 units and then shows the finished
// logo behind it, so cell 21 and the "after" picture are the same picture. The loading
// screen is stretched over the whole window, and the record turns at (6.8, -1) in a view
// 20 units wide, right of centre: the screen keeps that spot calm and labels it.
#include <algorithm>
#include <cmath>
#include <string>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr int kLogoCellWidth = 300;
constexpr int kLogoCellHeight = 200;
constexpr int kLogoRows = 6;
constexpr int kLogoCols = 4;
constexpr int kSprayedSteps = 22;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Where the loading indicator turns, in pixels of the full-HD canvas the loading screen is
// drawn on: x = (6.8 + 10) / 20 of the width, y = (5.624 + 1) / 11.248 of the height, and
// its 2 units are 192 pixels across.
constexpr float kIndicatorX = 1613;
constexpr float kIndicatorY = 636;
constexpr float kIndicatorSize = 192;

// --- Studio logo -------------------------------------------------------------------------

Image StudioLogo() {
    const int w = 768, h = 384;
    Image img(w, h);
    img.Fill(Box(0, 0, w, h), RadialGlow({w * 0.5f, h * 0.5f}, w * 0.6f, Hex(Palette::kNightLight),
                                         Hex(Palette::kNight)));
    img.Draw(HalvernBadge(260), 40, 62);
    const float textLeft = 330, textWidth = w - textLeft - 44;
    const float size = FitHeight(TitleFont(), "HALVERN", textWidth, 150);
    TitleFont().DrawOutlined(img, "HALVERN", textLeft, 212, size, Hex(Palette::kCream), Ink(), 6);
    const std::string studio = "S  T  U  D  I  O";
    const float small = FitHeight(BoldFont(), studio, textWidth, 46);
    BoldFont().DrawOutlined(img, studio, textLeft + 4, 272, small, Hex(Palette::kAmber), Ink(), 3);
    img.Fill(Box(textLeft, 292, textLeft + textWidth, 300, 3), Hex(Palette::kPink));
    return img;
}

// --- The sprayed logo --------------------------------------------------------------------

// The wall the logo is sprayed on: a rounded slab of bricks.
Image WallSlab(int w, int h) {
    Image img(w, h);
    const float line = OutlineFor(static_cast<float>(h));
    const Shape slab = Box(line, line, w - line, h - line, h * 0.08f);
    const Colour brick = Hex(Palette::kNightLight);
    const Colour joint = Hex(Palette::kNight);
    const float bh = h / 8.0f, bw = bh * 2;
    img.FillOutlined(slab, joint, Ink(), line);
    img.Fill(Grow(slab, -1), [=](float x, float y) {
        const int row = static_cast<int>(std::floor(y / bh));
        const float shift = row % 2 ? bw / 2 : 0;
        const float bx = std::fmod(x + shift, bw), by = std::fmod(y, bh);
        if (bx < 2.5f || by < 2.5f) {
            return joint;
        }
        const int col = static_cast<int>(std::floor((x + shift) / bw));
        return Shade(brick, 0.85f + 0.25f * Noise(col, row, 5));
    });
    return img;
}

// A spray can with its mist, nozzle at (x, y) pointing left.
void SprayCan(Image& img, float x, float y, float size) {
    const float line = std::max(2.0f, size / 14);
    img.Fill(
        Polygon({{x, y}, {x - size * 1.4f, y - size * 0.55f}, {x - size * 1.4f, y + size * 0.55f}}),
        Hex(Palette::kPink, 0.35f));
    const Shape body =
        Box(x + size * 0.15f, y + size * 0.2f, x + size * 0.75f, y + size * 1.5f, size * 0.12f);
    img.FillOutlined(body, Hex(Palette::kRed), Ink(), line);
    img.Fill(Box(x + size * 0.18f, y + size * 0.6f, x + size * 0.72f, y + size * 1.0f),
             Hex(Palette::kCream));
    img.FillOutlined(
        Box(x + size * 0.25f, y - size * 0.05f, x + size * 0.65f, y + size * 0.22f, size * 0.05f),
        Hex(Palette::kSteel), Ink(), line);
    img.FillOutlined(Box(x - size * 0.02f, y - size * 0.05f, x + size * 0.3f, y + size * 0.1f),
                     Hex(Palette::kCream), Ink(), line * 0.7f);
}

// Step `step` of the spraying, one line of the tag after the other: the part behind a
// ragged edge is painted, a mist of specks runs ahead of the edge, and the can follows
// the edge, swaying up and down. `split` is the height between the two lines.
Image SprayStep(const Image& slab, const Image& tag, float split, int step) {
    const int w = slab.Width(), h = slab.Height();
    const int last = kSprayedSteps - 1;
    const float f = static_cast<float>(step) / last;
    const float left = w * 0.05f, right = w * 0.95f;
    // The edge runs along the top line, then along the bottom one, as if both were one row.
    const float start = left - w * 0.1f, end = w + right + w * 0.1f;
    const float edge = start + f * (end - start);
    const float soft = w * 0.03f;
    const float mist = w * 0.12f;
    Image painted(w, h);
    for (int y = 0; y < h; ++y) {
        const float along = y < split ? 0.0f : static_cast<float>(w);
        const bool band = y < split ? y > h * 0.1f : y < h * 0.8f;
        for (int x = 0; x < w; ++x) {
            const Colour c = tag.At(x, y);
            const float ragged = (SmoothNoise(x, y, w * 0.05f, 7) - 0.5f) * w * 0.1f;
            const float position = x + along;
            const float reveal =
                step == last ? 1.0f
                             : std::min(1.0f, std::max(0.0f, (edge + ragged - position) / soft));
            if (c.a > 0 && reveal > 0) {
                painted.Set(x, y, {c.r, c.g, c.b, c.a * reveal});
            }
            // Overspray: specks of paint just ahead of the edge, fewer further out.
            const float ahead = (position - edge) / mist;
            if (step != last && step != 0 && band && ahead > -0.2f && ahead < 1 &&
                Noise(x, y, 100 + step) < 0.1f * (1 - ahead)) {
                const uint32_t speck = Noise(x, y, 3) < 0.5f ? Palette::kPink : Palette::kAmber;
                painted.Set(x, y, Hex(speck, 0.8f));
            }
        }
    }
    Image cell = slab;
    cell.Draw(painted, 0, 0);
    if (step != last) {
        const bool second = edge >= w;
        const float x = std::min(right, std::max(left, second ? edge - w : edge));
        const float middle = second ? (split + h * 0.8f) / 2 : (h * 0.1f + split) / 2;
        const float sway = std::sin(step * 1.9f) * h * 0.08f;
        SprayCan(cell, x + w * 0.02f, middle + sway - h * 0.08f, h * 0.16f);
    }
    return cell;
}

Image FinishedLogo() {
    float split = 0;
    const Image tag = LoudmereTag(kLogoCellWidth, kLogoCellHeight, true, &split);
    return SprayStep(WallSlab(kLogoCellWidth, kLogoCellHeight), tag, split, kSprayedSteps - 1);
}

Sheet SprayedLogo() {
    Sheet sheet;
    sheet.name = "QV_Logo";
    sheet.directory = "Assets/LoadingAssets";
    sheet.listed = false;
    sheet.rows = kLogoRows;
    sheet.cols = kLogoCols;
    const Image slab = WallSlab(kLogoCellWidth, kLogoCellHeight);
    float split = 0;
    const Image tag = LoudmereTag(kLogoCellWidth, kLogoCellHeight, true, &split);
    for (int step = 0; step < kSprayedSteps; ++step) {
        sheet.frames.push_back(SprayStep(slab, tag, split, step));
    }
    // The cells after the played ones hold the finished logo too.
    while (static_cast<int>(sheet.frames.size()) < kLogoRows * kLogoCols) {
        sheet.frames.push_back(sheet.frames.back());
    }
    return sheet;
}

Image Ghosted(const Image& src, float opacity) {
    Image out(src.Width(), src.Height());
    out.Draw(src, 0, 0, static_cast<float>(src.Width()), static_cast<float>(src.Height()), opacity);
    return out;
}

// --- Loading -----------------------------------------------------------------------------

// A record turning: four cells cover half a turn of the two-fold label, which looks the
// same after half a turn, so the loop runs on without a jump.
Sheet LoadingRecord() {
    Sheet sheet;
    sheet.name = "Loading";
    sheet.directory = "Assets/LoadingAssets";
    sheet.listed = false;
    sheet.rows = 1;
    sheet.cols = 4;
    const Point c{64, 64};
    for (int i = 0; i < 4; ++i) {
        Image cell(128, 128);
        Glow(cell, Circle(c, 56), Hex(Palette::kCyan), 6, 0.5f);
        cell.FillOutlined(Circle(c, 56), Hex(0x1C1724), Ink(), 4);
        for (float r = 26; r < 54; r += 5) {
            cell.Fill(Ring(c, r, 1.2f), Hex(0x3A3145));
        }
        // The sheen stays put while the record turns under it.
        cell.Fill(Intersect(Ring(c, 40, 22), Polygon({{64, 64}, {10, 20}, {40, 4}})),
                  Hex(0xFFFFFF, 0.18f));
        cell.Fill(Intersect(Ring(c, 40, 22), Polygon({{64, 64}, {118, 108}, {88, 124}})),
                  Hex(0xFFFFFF, 0.18f));
        cell.FillOutlined(Circle(c, 21), Hex(Palette::kRed), Ink(), 2.5f);
        const float angle = i * 45.0f;
        cell.Fill(Rotate(Box(46, 61, 82, 67, 3), c, angle), Hex(Palette::kAmber));
        cell.Fill(Rotate(Circle({76, 64}, 4), c, angle), Hex(Palette::kCream));
        cell.Fill(Rotate(Circle({52, 64}, 4), c, angle), Hex(Palette::kCream));
        cell.FillOutlined(Circle(c, 4), Hex(Palette::kCream), Ink(), 2);
        sheet.frames.push_back(cell);
    }
    return sheet;
}

// --- Loading screen ----------------------------------------------------------------------

void SpeakerStack(Image& img, float x0, float y1, float w, int cabinets) {
    const float ch = w * 0.75f;
    for (int i = 0; i < cabinets; ++i) {
        const float y0 = y1 - ch * (i + 1);
        img.FillOutlined(Box(x0, y0, x0 + w, y0 + ch, 10), Hex(0x2B2433), Ink(), 6);
        img.Fill(Box(x0 + 12, y0 + 12, x0 + w - 12, y0 + 22, 4), Hex(0x3A3145));
        for (float fx : {0.3f, 0.7f}) {
            const Point c{x0 + w * fx, y0 + ch * 0.58f};
            img.FillOutlined(Circle(c, w * 0.16f), Hex(0x241D2C), Ink(), 5);
            img.Fill(Ring(c, w * 0.16f, 7), Hex(Palette::kSteel));
            img.Fill(Circle(c, w * 0.05f), Hex(0x4A3F57));
        }
    }
}

void Drum(Image& img, float cx, float top, float w, float h) {
    img.FillOutlined(Box(cx - w / 2, top, cx + w / 2, top + h, 8), Hex(Palette::kRed), Ink(), 5);
    img.Fill(Box(cx - w / 2 + 4, top + h * 0.45f, cx + w / 2 - 4, top + h * 0.55f),
             Hex(Palette::kAmber));
    img.FillOutlined(Ellipse({cx, top}, w / 2, h * 0.18f), Hex(Palette::kCream), Ink(), 4);
}

void DrumKit(Image& img, float cx, float floor) {
    const Colour steel = Hex(Palette::kSteel);
    const Colour amber = Hex(Palette::kAmber);
    // Cymbal stands first, behind the drums.
    for (float side : {-1.0f, 1.0f}) {
        const float sx = cx + side * 250;
        img.FillOutlined(Capsule({sx, floor}, {sx, floor - 320}, 4), steel, Ink(), 4);
        img.FillOutlined(Rotate(Ellipse({sx, floor - 320}, 80, 12), {sx, floor - 320}, side * 12),
                         amber, Ink(), 5);
    }
    // The snare on its stand.
    img.FillOutlined(Capsule({cx - 200, floor}, {cx - 200, floor - 150}, 4), steel, Ink(), 4);
    Drum(img, cx - 200, floor - 190, 120, 56);
    img.FillOutlined(Circle({cx, floor - 120}, 120), Hex(Palette::kRed), Ink(), 6);
    img.FillOutlined(Circle({cx, floor - 120}, 96), Hex(Palette::kCream), Ink(), 4);
    img.Draw(HalvernBadge(150), cx - 75, floor - 195);
    Drum(img, cx - 70, floor - 290, 104, 70);
    Drum(img, cx + 70, floor - 290, 104, 70);
    // Sticks resting across the toms.
    img.FillOutlined(Capsule({cx - 60, floor - 312}, {cx + 80, floor - 336}, 5),
                     Hex(Palette::kWood), Ink(), 3);
    img.FillOutlined(Capsule({cx - 40, floor - 300}, {cx + 100, floor - 314}, 5),
                     Hex(Palette::kWood), Ink(), 3);
}

void GuitarAndAmp(Image& img, float x, float floor) {
    img.FillOutlined(Box(x, floor - 220, x + 260, floor, 12), Hex(0x2B2433), Ink(), 6);
    img.FillOutlined(Box(x + 16, floor - 206, x + 244, floor - 160, 6), Hex(Palette::kCream), Ink(),
                     4);
    for (int k = 0; k < 6; ++k) {
        img.FillOutlined(Circle({x + 44 + k * 35.0f, floor - 183}, 9), Ink(), Hex(Palette::kSteel),
                         3);
    }
    img.Fill(Box(x + 20, floor - 146, x + 240, floor - 14, 6), [](float px, float py) {
        const bool grid = static_cast<int>(px) % 10 < 2 || static_cast<int>(py) % 10 < 2;
        return grid ? Hex(0x1F1A26) : Hex(0x3A3145);
    });
    // The guitar leans on the amp: everything is drawn upright, then tilted about the body.
    const Point body{x + 330, floor - 90};
    const float tilt = -14;
    auto tilted = [&](const Shape& s) { return Rotate(s, body, tilt); };
    img.FillOutlined(tilted(Box(body.x - 12, body.y - 330, body.x + 12, body.y - 40)),
                     Hex(Palette::kWood), Ink(), 5);
    img.FillOutlined(tilted(Box(body.x - 20, body.y - 400, body.x + 20, body.y - 322, 8)),
                     Hex(Palette::kPurple), Ink(), 5);
    for (float py : {-385.0f, -362.0f, -339.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            img.FillOutlined(tilted(Circle({body.x + side * 26, body.y + py}, 6)),
                             Hex(Palette::kSteel), Ink(), 3);
        }
    }
    const Shape guitar =
        Union(Ellipse({body.x, body.y}, 78, 70), Ellipse({body.x, body.y - 80}, 58, 50));
    img.FillOutlined(tilted(guitar), Hex(Palette::kCyan), Ink(), 6);
    img.FillOutlined(tilted(Circle({body.x, body.y - 55}, 22)), Ink(), Hex(Palette::kCream), 4);
    img.FillOutlined(tilted(Box(body.x - 30, body.y + 10, body.x + 30, body.y + 24, 4)),
                     Hex(Palette::kPurple), Ink(), 4);
    for (float sx : {-6.0f, 0.0f, 6.0f}) {
        img.Fill(tilted(Box(body.x + sx - 1, body.y - 330, body.x + sx + 1, body.y + 14)),
                 Hex(Palette::kCream));
    }
}

// The turntable the loading record spins on, on a small table.
void Turntable(Image& img, float cx, float cy, float floor) {
    const Colour wood = Hex(Palette::kWood);
    for (float side : {-1.0f, 1.0f}) {
        img.FillOutlined(Box(cx + side * 150 - 10, cy + 130, cx + side * 150 + 10, floor), wood,
                         Ink(), 5);
    }
    img.FillOutlined(Box(cx - 180, cy + 120, cx + 180, cy + 146, 6), wood, Ink(), 5);
    img.FillOutlined(Box(cx - 140, cy - 118, cx + 140, cy + 120, 16), Hex(0x2B2433), Ink(), 6);
    img.Fill(Box(cx - 128, cy - 108, cx + 128, cy - 100, 3), Hex(0x3A3145));
    img.FillOutlined(Circle({cx, cy}, 102), Hex(0x4A3F57), Ink(), 5);
    img.Fill(Ring({cx, cy}, 96, 5), Hex(Palette::kSteel));
    img.FillOutlined(Circle({cx + 118, cy - 92}, 12), Hex(Palette::kSteel), Ink(), 4);
    img.FillOutlined(Capsule({cx + 118, cy - 92}, {cx + 124, cy + 60}, 5), Hex(Palette::kSteel),
                     Ink(), 4);
    img.FillOutlined(Circle({cx - 118, cy + 100}, 8), Hex(Palette::kGreen), Ink(), 3);
}

Image LoadingScreen() {
    const float w = kScreenWidth, h = kScreenHeight;
    Image img(kScreenWidth, kScreenHeight);
    const float stage = 860;
    img.Fill(Box(0, 0, w, stage),
             VerticalGradient(0, stage, Hex(0x150F26), Hex(Palette::kNightLight)));
    // Big dim bricks on the back wall.
    img.Fill(Box(0, 300, w, stage), [](float x, float y) {
        const int row = static_cast<int>(y / 60);
        const float bx = std::fmod(x + (row % 2) * 60, 120.0f), by = std::fmod(y, 60.0f);
        return Hex(Palette::kNight, (bx < 5 || by < 5) ? 0.55f : 0.0f);
    });
    // Spotlight beams.
    const struct {
        float x, spread;
        uint32_t colour;
    } beams[] = {{380, 260, Palette::kPink},
                 {820, 200, Palette::kCyan},
                 {1180, 220, Palette::kAmber},
                 {1560, 240, Palette::kPink}};
    for (const auto& b : beams) {
        img.Fill(Polygon({{b.x - 30, -10},
                          {b.x + 30, -10},
                          {b.x + b.spread, stage},
                          {b.x - b.spread, stage}}),
                 Hex(b.colour, 0.12f));
        img.FillOutlined(Box(b.x - 36, -20, b.x + 36, 26, 8), Hex(0x2B2433), Ink(), 5);
    }
    // The stage: planks on top, a dark front with an amber edge.
    img.FillOutlined(Box(-10, stage, w + 10, h + 10), Hex(Palette::kWood), Ink(), 6);
    for (float x = 90; x < w; x += 240) {
        img.Fill(Box(x, stage + 6, x + 4, stage + 40), Shade(Hex(Palette::kWood), 0.6f));
    }
    img.Fill(Box(-10, stage + 40, w + 10, stage + 48), Ink());
    img.Fill(Box(-10, stage + 48, w + 10, stage + 56), Hex(Palette::kAmber));
    img.Fill(Box(-10, stage + 56, w + 10, h + 10), Hex(0x1C1530));

    SpeakerStack(img, 40, stage, 300, 3);
    SpeakerStack(img, 1768, stage, 140, 5);
    DrumKit(img, 640, stage);
    GuitarAndAmp(img, 980, stage);

    img.Draw(LoudmereTag(1300, 380), (w - 1300) / 2, 20);
    CentredText(img, BoldFont(), "TWO PLAYERS  -  ONE KEYBOARD  -  ONE BIG SHOW", w / 2, 400, 1100,
                44, Hex(Palette::kCyan), Ink(), 4);

    // The record turns on a turntable, labelled from above.
    Turntable(img, kIndicatorX, kIndicatorY, stage);
    CentredText(img, TitleFont(), "LOADING...", kIndicatorX, kIndicatorY - 160, 300, 46,
                Hex(Palette::kCream), Ink(), 4);

    DrawLine(
        img,
        {Drummer(), Key("A"), Key("D"), Text("move"), Key("W"), Text("jump"), Key("SHIFT", "LEFT"),
         Text("dash"), Key("F"), Text("throw"), Key("E"), Text("button")},
        w / 2, 962, 56, w - 160);
    DrawLine(img,
             {Guitarist(), Key("4", "NUM"), Key("6", "NUM"), Text("move"), Key("8", "NUM"),
              Text("jump, twice in the air"), Key("+", "NUM"), Text("button"), Key("G"),
              Text("door"), Key("ESC"), Text("pause")},
             w / 2, 1036, 56, w - 160);
    return img;
}

}  // namespace

void MakeLogoArt(AssetSet& set) {
    // The big pictures are drawn at full-HD proportions and reduced, to keep their memory
    // down; the screen stretches them back.
    AddStill(set, "HalvernLogo", Downscaled(StudioLogo(), 640, 320), "Assets", false);
    AddStill(set, "splashscreen_Final", Downscaled(LoadingScreen(), 1600, 900),
             "Assets/LoadingAssets", false);
    AddSheet(set, LoadingRecord());
    AddSheet(set, SprayedLogo());
    const Image finished = FinishedLogo();
    AddStill(set, "QV_LogoAfter", finished, "Assets/LoadingAssets", false);
    AddStill(set, "QV_LogoTransparent", Ghosted(finished, 0.45f), "Assets/LoadingAssets", false);
}

Image MakeWindowIcon() {
    const int size = 64;
    Image img(size, size);
    img.FillOutlined(Circle({32, 32}, 28), Hex(Palette::kNight), Ink(), 3);
    img.Fill(Ring({32, 32}, 24, 3), Hex(Palette::kAmber));
    CentredText(img, TitleFont(), "L", 32, 33, 40, 44, Hex(Palette::kPink), Ink(), 3);
    return img;
}

}  // namespace Art
