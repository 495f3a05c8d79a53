// Level props at 128 pixels per world unit, each drawn so its job reads at a glance: a
// crate to shove, a heavy amp that will not move easily, a speaker that throws you up,
// things that hurt, the way out, a button to hit and a door to open; and what stands on the
// roof: an exit sign, a vent, a water tower.
#include <cmath>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr float kLine = 4.0f;

void Rivet(Image& img, float x, float y, float r = 3.0f) {
    img.FillOutlined(Circle({x, y}, r), Shade(Hex(Palette::kSteel), 1.3f), Ink(), 1.5f);
}

// Steel corner caps, as on road cases.
void Corners(Image& img, float x0, float y0, float x1, float y1, float size) {
    const Colour steel = Hex(Palette::kSteel);
    const Point corners[] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (const Point& c : corners) {
        const float sx = c.x < (x0 + x1) / 2 ? 1.0f : -1.0f;
        const float sy = c.y < (y0 + y1) / 2 ? 1.0f : -1.0f;
        const Shape cap = Polygon({{c.x, c.y}, {c.x + sx * size, c.y}, {c.x, c.y + sy * size}});
        img.FillOutlined(Intersect(cap, Box(x0, y0, x1, y1, 6)), steel, Ink(), 3);
        Rivet(img, c.x + sx * size * 0.3f, c.y + sy * size * 0.3f, 2.5f);
    }
}

Image Crate() {
    Image img(128, 128);
    const Colour wood = Hex(Palette::kWood);
    const float x0 = 4, y0 = 4, x1 = 124, y1 = 124;
    img.FillOutlined(Box(x0, y0, x1, y1, 6), Shade(wood, 0.75f), Ink(), kLine);
    // Boards behind the frame.
    for (float y = y0 + 30; y < y1 - 10; y += 24) {
        img.Fill(Box(x0 + 14, y - 1.5f, x1 - 14, y + 1.5f), Shade(wood, 0.55f));
    }
    // The X brace and the frame around it.
    const Shape brace = Union(Capsule({x0 + 18, y0 + 18}, {x1 - 18, y1 - 18}, 8),
                              Capsule({x1 - 18, y0 + 18}, {x0 + 18, y1 - 18}, 8));
    img.FillOutlined(brace, wood, Ink(), 3);
    const Shape frame = Subtract(Box(x0, y0, x1, y1, 6), Box(x0 + 16, y0 + 16, x1 - 16, y1 - 16));
    img.FillOutlined(frame, Shade(wood, 1.15f), Ink(), 3);
    img.Fill(Box(x0 + 3, y0 + 3, x1 - 3, y0 + 7), Shade(wood, 1.4f));
    Corners(img, x0, y0, x1, y1, 22);
    // Push arrows stencilled on the lower board.
    const Colour stencil = Hex(Palette::kCream, 0.85f);
    img.Fill(Polygon({{46, 96}, {56, 89}, {56, 103}}), stencil);
    img.Fill(Polygon({{82, 96}, {72, 89}, {72, 103}}), stencil);
    img.Fill(Box(55, 94, 73, 98), stencil);
    return img;
}

// A speaker cabinet built like a tank: the heavy block.
Image HeavyBlock() {
    Image img(128, 128);
    const float x0 = 4, y0 = 4, x1 = 124, y1 = 124;
    const Colour body = Hex(0x2B2433);
    img.FillOutlined(Box(x0, y0, x1, y1, 8), body, Ink(), kLine);
    // Grille cloth.
    img.Fill(Box(x0 + 10, y0 + 34, x1 - 10, y1 - 10, 4), [](float x, float y) {
        const bool line = (static_cast<int>(x) % 6 == 0) || (static_cast<int>(y) % 6 == 0);
        return line ? Hex(0x1F1A26) : Hex(0x3A3145);
    });
    // The woofer behind it.
    img.FillOutlined(Circle({64, 80}, 30), Hex(0x2A2232), Ink(), 3);
    img.Fill(Ring({64, 80}, 30, 5), Hex(Palette::kSteel));
    img.FillOutlined(Circle({64, 80}, 10), Hex(0x4A3F57), Ink(), 2);
    // The weight plate.
    img.FillOutlined(Box(x0 + 10, y0 + 6, x1 - 10, y0 + 28, 4), Hex(Palette::kAmber), Ink(), 3);
    for (float x = x0 + 14; x < x1 - 10; x += 12) {
        img.Fill(Polygon({{x, y0 + 25}, {x + 6, y0 + 25}, {x + 12, y0 + 9}, {x + 6, y0 + 9}}),
                 Shade(Hex(Palette::kAmber), 0.8f));
    }
    CentredText(img, TitleFont(), "HEAVY", 64, y0 + 17, 84, 22, Hex(Palette::kCream), Ink(), 2.5f);
    Corners(img, x0, y0, x1, y1, 18);
    return img;
}

// A subwoofer facing the sky, pink-rimmed, with arrows that say "up".
Image BouncePad() {
    Image img(128, 64);
    const Colour pink = Hex(Palette::kPink);
    img.FillOutlined(Box(8, 28, 120, 60, 6), Hex(0x2B2433), Ink(), kLine);
    img.Fill(Box(11, 31, 117, 35), Hex(0x463B55));
    for (float x : {40.0f, 64.0f, 88.0f}) {
        img.FillOutlined(
            Polygon({{x - 9, 54}, {x, 44}, {x + 9, 54}, {x + 9, 58}, {x, 49}, {x - 9, 58}}),
            Hex(Palette::kAmber), Ink(), 1.5f);
    }
    // The cone, seen from the side, pushed up out of the box.
    Glow(img, Ellipse({64, 22}, 50, 12), pink, 8, 0.45f);
    img.FillOutlined(Ellipse({64, 24}, 54, 13), pink, Ink(), 3);
    img.Fill(Ellipse({64, 22}, 44, 8), Hex(0x3A3145));
    img.FillOutlined(Ellipse({64, 20}, 14, 4), Shade(pink, 1.3f), Ink(), 2);
    return img;
}

Image Spikes() {
    Image img(128, 64);
    const Colour steel = Hex(Palette::kSteel);
    img.FillOutlined(Box(-8, 48, 136, 60), Hex(0x2B2433), Ink(), 3);
    for (float x = 16; x < 128; x += 32) {
        const Shape spike = Polygon({{x - 14, 50}, {x, 6}, {x + 14, 50}});
        img.FillOutlined(spike, steel, Ink(), 3);
        img.Fill(Polygon({{x - 2, 16}, {x, 10}, {x + 6, 44}, {x + 1, 44}}), Shade(steel, 1.4f));
        img.Fill(Intersect(spike, Box(x - 14, 0, x + 14, 20)), Hex(Palette::kRed));
    }
    // The hazard stripes on the base.
    img.Fill(Box(-8, 51, 136, 57), [](float x, float y) {
        return std::fmod(x + y + 64, 16.0f) < 8 ? Hex(Palette::kAmber) : Ink();
    });
    return img;
}

// A stage pyro jet: a nozzle throwing a column of flame.
Image Fire() {
    Image img(128, 128);
    const Colour red = Hex(Palette::kRed);
    const Colour amber = Hex(Palette::kAmber);
    Glow(img, Ellipse({64, 62}, 34, 52), amber, 16, 0.35f);
    const Shape outer =
        Union(Union(Ellipse({64, 72}, 32, 40), Cone({64, 74}, {60, 6}, 28, 3)),
              Union(Cone({50, 80}, {34, 32}, 14, 2), Cone({78, 80}, {96, 28}, 14, 2)));
    img.FillOutlined(outer, red, Ink(), 3);
    const Shape middle = Union(Ellipse({64, 80}, 22, 28), Cone({64, 82}, {66, 26}, 19, 2));
    img.Fill(middle, amber);
    img.Fill(Union(Ellipse({64, 90}, 13, 15), Cone({64, 88}, {63, 58}, 11, 5)),
             Hex(Palette::kCream));
    img.FillOutlined(Box(38, 104, 90, 126, 4), Hex(Palette::kSteel), Ink(), kLine);
    img.Fill(Box(38, 110, 90, 114), Shade(Hex(Palette::kSteel), 0.7f));
    img.FillOutlined(Box(50, 96, 78, 106, 2), Shade(Hex(Palette::kSteel), 0.8f), Ink(), 3);
    return img;
}

// The goal: a glowing stage exit under a big star.
Image Goal() {
    Image img(192, 256);
    const Colour amber = Hex(Palette::kAmber);
    const Shape arch = Union(Box(24, 90, 168, 252), Circle({96, 90}, 72));
    const Shape opening = Union(Box(44, 96, 148, 252), Circle({96, 96}, 52));
    Glow(img, Subtract(arch, opening), amber, 14, 0.5f);
    img.FillOutlined(Subtract(arch, opening), amber, Ink(), kLine);
    img.Fill(opening, VerticalGradient(44, 252, Hex(Palette::kNightLight), Hex(0xFFD35C)));
    // Light falling through the doorway.
    img.Fill(Polygon({{78, 60}, {114, 60}, {148, 252}, {44, 252}}), Hex(Palette::kCream, 0.25f));
    img.FillOutlined(Box(56, 130, 136, 164, 5), Hex(Palette::kNight), Ink(), 3);
    CentredText(img, TitleFont(), "GOAL", 96, 147, 70, 30, Hex(Palette::kCream), Ink(), 2.5f);
    const Shape star = Star({96, 40}, 38, 17, 5);
    Glow(img, star, amber, 12, 0.6f);
    img.FillOutlined(star, amber, Ink(), kLine);
    img.Fill(Star({92, 36}, 16, 7, 5), Shade(amber, 1.4f));
    // Edge lights along the arch's foot.
    for (float y = 120; y < 250; y += 26) {
        img.FillOutlined(Circle({34, y}, 4), Hex(Palette::kCream), Ink(), 2);
        img.FillOutlined(Circle({158, y}, 4), Hex(Palette::kCream), Ink(), 2);
    }
    return img;
}

// A checkpoint: a flag on a pole on a weighted foot, drawn in white and greys so that its
// sprite's colour tints it (grey unlit, amber lit). Half the props' resolution (64 pixels a
// unit), to keep within the texture memory; its flat shapes stay clean when drawn larger.
Image CheckpointFlag() {
    Image img(48, 112);
    constexpr float kThin = 2.0f;
    const Colour white = Hex(0xFFFFFF);
    const Colour pole = Hex(0xD2D2D2);
    img.FillOutlined(Box(3, 103, 29, 110, 3), Hex(0x9A9A9A), Ink(), kThin);
    img.FillOutlined(Box(13, 8, 19, 104, 2), pole, Ink(), kThin);
    img.Fill(Box(14.5f, 10, 16, 102), white);
    img.FillOutlined(Circle({16, 7}, 4), white, Ink(), kThin);
    // The cloth waves out from the pole, lit from above, with a star on it.
    const Shape cloth =
        Polygon({{18, 11}, {31, 7}, {46, 12}, {40, 25}, {46, 38}, {31, 34}, {18, 38}});
    img.FillOutlined(cloth, white, Ink(), kThin);
    img.Fill(Intersect(Polygon({{18, 31}, {31, 28}, {44, 33}, {46, 38}, {31, 34}, {18, 38}}),
                       Grow(cloth, -1.5f)),
             Hex(0xDCDCDC));
    img.FillOutlined(Star({30, 22}, 7, 3, 5), Hex(0xBDBDBD), Ink(), 1.0f);
    return img;
}

// A big arcade button on a floor plate; pressed, it sinks and turns green.
Image FloorButton(bool pressed) {
    Image img(128, 64);
    const Colour steel = Hex(Palette::kSteel);
    const Colour cap = pressed ? Hex(Palette::kGreen) : Hex(Palette::kRed);
    img.FillOutlined(Box(6, 46, 122, 62, 5), steel, Ink(), kLine);
    img.Fill(Box(10, 49, 118, 52), Shade(steel, 1.35f));
    img.FillOutlined(Ellipse({64, 46}, 40, 9), Hex(0x2B2433), Ink(), 3);
    const float top = pressed ? 38.0f : 14.0f;
    const Shape dome = Union(Box(34, top + 10, 94, 46), Ellipse({64, top + 10}, 30, 12));
    if (pressed) {
        Glow(img, dome, cap, 10, 0.6f);
    }
    img.FillOutlined(dome, cap, Ink(), 3);
    img.Fill(Ellipse({64, top + 9}, 24, 7), Shade(cap, 1.25f));
    img.Fill(Ellipse({54, top + 6}, 8, 3), Hex(0xFFFFFF, 0.7f));
    return img;
}

// A steel stage door in its frame, with the lamp above showing its state.
Image Door(bool open) {
    Image img(128, 256);
    const Colour steel = Hex(Palette::kSteel);
    const Colour frame = Hex(0x4A3F57);
    img.FillOutlined(Box(8, 20, 120, 254, 4), frame, Ink(), kLine);
    const float dx0 = 22, dy0 = 34, dx1 = 106, dy1 = 254;
    const Colour lamp = open ? Hex(Palette::kGreen) : Hex(Palette::kRed);
    Glow(img, Circle({64, 12}, 8), lamp, 10, 0.7f);
    img.FillOutlined(Circle({64, 12}, 8), lamp, Ink(), 3);
    if (open) {
        img.Fill(Box(dx0, dy0, dx1, dy1), VerticalGradient(dy0, dy1, Hex(0x120D1A), Hex(0x2E2340)));
        img.Fill(Polygon({{dx0, dy1}, {dx1, dy1}, {dx1 + 10, 256}, {dx0 - 10, 256}}),
                 Hex(Palette::kAmber, 0.3f));
        // The door swung towards us, seen edge-on against the frame.
        const Shape leaf =
            Polygon({{dx0 - 2, dy0}, {dx0 + 20, dy0 + 14}, {dx0 + 20, dy1 - 8}, {dx0 - 2, dy1}});
        img.FillOutlined(leaf, Shade(steel, 0.85f), Ink(), 3);
        img.Fill(Box(dx0 + 10, 140, dx0 + 16, 156, 2), Hex(Palette::kAmber));
    } else {
        img.FillOutlined(Box(dx0, dy0, dx1, dy1), steel, Ink(), 3);
        img.Fill(Box(dx0 + 3, dy0 + 3, dx1 - 3, dy0 + 8), Shade(steel, 1.3f));
        img.FillOutlined(Box(dx0 + 14, dy0 + 18, dx1 - 14, dy0 + 58, 3), Hex(Palette::kNight),
                         Ink(), 3);
        img.Fill(Polygon({{dx0 + 20, dy0 + 52},
                          {dx0 + 40, dy0 + 24},
                          {dx0 + 48, dy0 + 24},
                          {dx0 + 28, dy0 + 52}}),
                 Hex(Palette::kNightLight));
        for (float y = dy0 + 86; y < dy1 - 10; y += 40) {
            img.Fill(Box(dx0 + 10, y - 1.5f, dx1 - 10, y + 1.5f), Shade(steel, 0.7f));
        }
        img.FillOutlined(Box(dx1 - 22, 136, dx1 - 10, 160, 3), Hex(Palette::kAmber), Ink(), 3);
        img.FillOutlined(Box(dx0 + 16, 176, dx1 - 16, 196, 3), Hex(Palette::kCream), Ink(), 2.5f);
        CentredText(img, BoldFont(), "STAGE", 64, 186, 46, 16, Ink(), Ink(), 0);
        for (float y : {dy0 + 8.0f, dy1 - 10.0f}) {
            Rivet(img, dx0 + 8, y);
            Rivet(img, dx1 - 8, y);
        }
    }
    return img;
}

// --- The roof's props -----------------------------------------------------------------------

// A lit exit box on a bracket, as over a stairwell door: green for the way out.
Image ExitSign() {
    Image img(192, 96);
    const Colour green = Hex(Palette::kGreen);
    img.FillOutlined(Box(20, 4, 28, 24), Hex(Palette::kSteel), Ink(), 3);
    img.FillOutlined(Box(164, 4, 172, 24), Hex(Palette::kSteel), Ink(), 3);
    const Shape box = Box(8, 20, 184, 90, 8);
    Glow(img, box, green, 6, 0.4f);
    img.FillOutlined(box, Hex(0x2B2433), Ink(), kLine);
    const Shape face = Box(18, 30, 174, 80, 4);
    img.Fill(face, VerticalGradient(30, 80, Hex(0x1E3A2A), Hex(0x122419)));
    CentredText(img, TitleFont(), "EXIT", 82, 56, 110, 40, Shade(green, 1.35f), green, 3);
    const Shape arrow =
        Polygon({{142, 44}, {160, 55}, {142, 66}, {142, 60}, {128, 60}, {128, 50}, {142, 50}});
    img.FillOutlined(arrow, Shade(green, 1.35f), green, 2.5f);
    img.Fill(Box(12, 23, 180, 27, 2), Shade(Hex(0x2B2433), 1.5f));
    return img;
}

// A turbine vent: a head of twisted vanes on a pipe, standing on its flashing.
Image Vent() {
    Image img(128, 128);
    const Colour steel = Hex(Palette::kSteel);
    img.FillOutlined(Polygon({{18, 124}, {34, 104}, {94, 104}, {110, 124}}), Shade(steel, 0.6f),
                     Ink(), kLine);
    img.FillOutlined(Box(48, 66, 80, 108), Shade(steel, 0.8f), Ink(), kLine);
    img.Fill(Box(52, 70, 58, 104), Shade(steel, 1.15f));
    const Shape head = Union(Ellipse({64, 50}, 40, 30), Box(24, 50, 104, 66, 6));
    img.FillOutlined(head, steel, Ink(), kLine);
    for (float x = 34; x <= 94; x += 10) {
        img.Fill(Intersect(Capsule({x - 6, 26}, {x + 4, 64}, 1.8f), Grow(head, -2)),
                 Shade(steel, 0.6f));
    }
    img.Fill(Intersect(Ellipse({58, 38}, 24, 10), Grow(head, -3)), Shade(steel, 1.3f));
    img.FillOutlined(Box(58, 16, 70, 24, 3), Shade(steel, 0.8f), Ink(), 3);
    return img;
}

// A wooden water tank on steel legs, hooped, under a cone roof, with its ladder.
Image WaterTower() {
    Image img(256, 384);
    const Colour wood = Hex(Palette::kWood);
    const Colour steel = Shade(Hex(Palette::kSteel), 0.7f);
    // Legs and their cross braces.
    for (float x : {48.0f, 208.0f}) {
        img.FillOutlined(Box(x - 7, 220, x + 7, 380), steel, Ink(), kLine);
    }
    img.FillOutlined(Box(116, 220, 140, 380), steel, Ink(), kLine);
    for (float y : {250.0f, 316.0f}) {
        img.FillOutlined(Capsule({52, y}, {204, y + 56}, 3), steel, Ink(), 2.5f);
        img.FillOutlined(Capsule({204, y}, {52, y + 56}, 3), steel, Ink(), 2.5f);
    }
    img.FillOutlined(Box(30, 212, 226, 226, 3), steel, Ink(), kLine);
    // The tank: staves and hoops.
    const Shape tank = Box(40, 96, 216, 216, 6);
    img.FillOutlined(tank, wood, Ink(), kLine);
    for (float x = 58; x < 216; x += 18) {
        img.Fill(Box(x - 1, 98, x + 1, 214), Shade(wood, 0.7f));
    }
    img.Fill(Box(44, 100, 62, 212), Shade(wood, 1.2f));
    for (float y : {118.0f, 156.0f, 194.0f}) {
        img.FillOutlined(Box(36, y - 4, 220, y + 4, 2), steel, Ink(), 2.5f);
    }
    // The cone roof with its vent cap.
    const Shape roof = Polygon({{28, 100}, {128, 30}, {228, 100}});
    img.FillOutlined(roof, Shade(wood, 0.7f), Ink(), kLine);
    img.Fill(Polygon({{44, 94}, {128, 38}, {128, 50}, {62, 96}}), Shade(wood, 0.95f));
    img.FillOutlined(Box(118, 16, 138, 36, 4), steel, Ink(), 3);
    // The ladder up its side.
    for (float x : {178.0f, 196.0f}) {
        img.FillOutlined(Box(x - 2.5f, 90, x + 2.5f, 380), steel, Ink(), 2);
    }
    for (float y = 110; y < 380; y += 20) {
        img.Fill(Box(178, y, 196, y + 3), Ink());
    }
    // Painted at one and a third times its size: 1.5 x 2.25 units.
    return Downscaled(img, 192, 288);
}
}  // namespace

void MakePropArt(AssetSet& set) {
    AddStill(set, "Crate", Crate());
    AddStill(set, "HeavyBlock", HeavyBlock());
    AddStill(set, "BouncePad", BouncePad());
    AddStill(set, "Hazard_Spikes", Spikes());
    AddStill(set, "Hazard_Fire", Fire());
    AddStill(set, "Goal", Goal());
    AddStill(set, "ButtonON_prop_01", FloorButton(false));
    AddStill(set, "ButtonOFF_prop_02", FloorButton(true));
    AddStill(set, "Checkpoint_Flag", CheckpointFlag());
    AddStill(set, "ClosedDoor", Door(false));
    AddStill(set, "OpenDoor", Door(true));
    AddStill(set, "Roof_ExitSign", ExitSign());
    AddStill(set, "Roof_Vent", Vent());
    AddStill(set, "Roof_WaterTower", WaterTower());
}

}  // namespace Art
