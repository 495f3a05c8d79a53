// Particle pictures. The particle shader multiplies every pixel by the particle's colour,
// so pictures that are tinted in play (confetti) are drawn near white, and sheets that a
// particle steps through cell by cell (dust, the button burst) use every cell of their
// grid: a particle plays the texture's whole frame count.
#include <cmath>
#include <vector>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr float kPi = 3.14159265f;

// A lightning spark: a zigzag bolt with a hot core, glowing in its colour. Sparks are
// about 15 screen pixels across, so they carry a darker rim instead of the outline.
Image Spark(uint32_t colour, float tilt) {
    Image img(64, 64);
    const Colour c = Hex(colour);
    const Shape bolt =
        Rotate(Polygon({{38, 4}, {16, 34}, {29, 34}, {22, 60}, {48, 26}, {35, 26}, {44, 4}}),
               {32, 32}, tilt);
    Glow(img, bolt, c, 12, 0.8f);
    img.Fill(Grow(bolt, 2), Shade(c, 0.75f));
    img.Fill(bolt, c);
    img.Fill(Grow(bolt, -3), Mix(c, Hex(0xFFFFFF), 0.7f));
    return img;
}

Image Confetti() {
    Image img(32, 32);
    const Shape piece = Rotate(Box(7, 11, 25, 21, 2), {16, 16}, -24);
    img.FillOutlined(piece, Hex(0xFFFFFF), Ink(), 2);
    img.Fill(Intersect(piece, Rotate(Box(0, 16, 32, 32), {16, 16}, -24)), Hex(0xDCDAE6));
    return img;
}

Image TintSquare() {
    Image img(16, 16);
    img.Clear(Hex(Palette::kTint));
    return img;
}

// A puff that grows and thins out over its cells.
Sheet Dust() {
    Sheet sheet;
    sheet.name = "dustCloud";
    sheet.rows = 1;
    sheet.cols = 4;
    const Colour fill = Hex(0xE9E1D8);
    const Colour shadow = Hex(0xC4B9C8);
    const Colour rim = Hex(0x8F8499);
    const Point blobs[] = {{32, 36}, {20, 40}, {44, 40}, {26, 28}, {40, 29}};
    const float sizes[] = {13, 9, 9, 9, 8};
    for (int i = 0; i < 4; ++i) {
        Image cell(64, 64);
        const float grow = 0.6f + 0.2f * i;
        const float opacity = 1.0f - 0.2f * i;
        Shape puff = Circle({32, 40}, 0.1f);
        for (int b = 0; b < 5; ++b) {
            const Point p{32 + (blobs[b].x - 32) * grow * 1.1f, 44 + (blobs[b].y - 44) * grow};
            puff = Union(puff, Circle(p, sizes[b] * grow));
        }
        cell.Fill(Grow(puff, 2.5f), Colour{rim.r, rim.g, rim.b, opacity});
        cell.Fill(puff, Colour{shadow.r, shadow.g, shadow.b, opacity});
        cell.Fill(Translate(Grow(puff, -4 * grow), -1, -3 * grow),
                  Colour{fill.r, fill.g, fill.b, opacity});
        sheet.frames.push_back(cell);
        sheet.durations.push_back(0.1f);
    }
    return sheet;
}

// The burst when a floor button is hit: a shock ring spreading over the floor, with stars
// and speed lines thrown up and out. The cell keeps the floor button's 2:1 shape, since the
// burst is sized from the button. Drawn at 192 x 96 and reduced: the burst is seen large
// and fading, so it needs few pixels.
Sheet ButtonSmack() {
    Sheet sheet;
    sheet.name = "ButtonSmack";
    sheet.rows = 1;
    sheet.cols = 6;
    const Point c{96, 58};
    const Colour amber = Hex(Palette::kAmber);
    const uint32_t starColours[] = {Palette::kPink,  Palette::kCyan, Palette::kAmber,
                                    Palette::kCream, Palette::kPink, Palette::kCyan};
    const float starAngles[] = {-10, -45, -80, -100, -135, -170};
    const float lineAngles[] = {-25, -62, -118, -155};
    for (int i = 0; i < 6; ++i) {
        Image cell(192, 96);
        const float t = i / 5.0f;
        if (i == 0) {
            Glow(cell, Circle(c, 16), Hex(Palette::kCream), 14, 0.9f);
            cell.FillOutlined(Circle(c, 14), Hex(Palette::kCream), Ink(), 3);
        }
        const float rx = 22 + 54 * std::sqrt(t), ry = rx * 0.4f;
        const float band = 10 - 6 * t;
        const Shape ring = Subtract(Ellipse(c, rx, ry), Ellipse(c, rx - band, ry - band * 0.5f));
        cell.FillOutlined(ring, amber, Ink(), 3);
        for (float degrees : lineAngles) {
            const float a = degrees * kPi / 180;
            const float d0 = 14 + 20 * t, d1 = d0 + 12 - 6 * t;
            const Point p0{c.x + std::cos(a) * d0 * 1.6f, c.y + std::sin(a) * d0};
            const Point p1{c.x + std::cos(a) * d1 * 1.6f, c.y + std::sin(a) * d1};
            cell.FillOutlined(Capsule(p0, p1, 2.5f), Hex(Palette::kCream), Ink(), 2);
        }
        for (int k = 0; k < 6; ++k) {
            const float a = starAngles[k] * kPi / 180;
            const float d = 24 + 28 * t;
            const Point p{c.x + std::cos(a) * d * 1.6f, c.y + std::sin(a) * d * 0.85f};
            const float size = 10 - 3 * t;
            cell.FillOutlined(Star(p, size, size * 0.45f, 5, 20.0f * i + k * 13.0f),
                              Hex(starColours[k]), Ink(), 2.5f);
        }
        sheet.frames.push_back(Downscaled(cell, 160, 80));
        sheet.durations.push_back(0.3f);
    }
    return sheet;
}
}  // namespace

void MakeParticleArt(AssetSet& set) {
    AddStill(set, "Lightning_yellow_particle_final", Spark(0xFFE066, 0));
    AddStill(set, "Lightning_orange_particle_final", Spark(0xFF8A1F, 35));
    AddStill(set, "Lightning_Red_particle_final", Spark(Palette::kRed, -30));
    AddStill(set, "EndOfGamePartcle", Confetti());
    AddStill(set, "TintSquare", TintSquare());
    AddSheet(set, Dust());
    AddSheet(set, ButtonSmack());
}

}  // namespace Art
