// Level tiles, the club's and the roof's: 128 x 128 pixels per world unit. Tiles repeat
// side by side (ground, platform, rail) or in both directions (ground fill, wall), so every
// pattern here has a period that divides the tile and nothing is outlined along an edge
// where the next tile continues.
#include <cmath>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr int kTile = 128;
constexpr float kLine = 4.0f;  // outline width at tile size

// Staggered bricks: `brickW` x `brickH` with mortar lines, colour varied per brick.
Colour BrickAt(float x, float y, float brickW, float brickH, float mortar, const Colour& brick,
               const Colour& joint, uint32_t seed) {
    const int row = static_cast<int>(std::floor(y / brickH));
    const float shift = (row % 2 != 0) ? brickW / 2 : 0.0f;
    const float bx = std::fmod(x + shift + brickW * 4, brickW);
    const float by = std::fmod(y + brickH * 4, brickH);
    if (bx < mortar || by < mortar) {
        return joint;
    }
    const int col = static_cast<int>(std::floor((x + shift + brickW * 4) / brickW));
    // A brick cut by the tile's right edge goes on at the next tile's left edge: its
    // column must get the same shade there, so the shades repeat with the tile.
    const int wrapped = col % static_cast<int>(kTile / brickW);
    const float v = Noise(wrapped, row % 8, seed);
    Colour c = Shade(brick, 0.82f + 0.3f * v);
    // A lighter top edge on each brick reads as relief without outlines.
    if (by < mortar + 3) {
        c = Shade(c, 1.15f);
    }
    return c;
}

Colour StageBrick(float x, float y) {
    return BrickAt(x, y, 64, 32, 4, Hex(Palette::kNightLight), Hex(Palette::kNight), 11);
}

Image GroundFill() {
    Image img(kTile, kTile);
    img.Fill(Box(0, 0, kTile, kTile), StageBrick);
    return img;
}

// The stage floor: planks on top, the under-stage brick below.
Image Ground() {
    Image img = GroundFill();
    const Colour outline = Ink();
    const Colour wood = Hex(Palette::kWood);
    const float top = 0, plankBottom = 34;
    img.Fill(Box(0, top, kTile, plankBottom), wood);
    img.Fill(Box(0, top + kLine, kTile, top + kLine + 5), Shade(wood, 1.3f));
    // Plank seams and nail heads, one board break per half tile so the pattern repeats.
    for (float x : {40.0f, 104.0f}) {
        img.Fill(Box(x - 1.5f, top + kLine, x + 1.5f, plankBottom), Shade(wood, 0.6f));
        img.Fill(Circle({x - 8, plankBottom - 9}, 2.2f), Shade(wood, 0.5f));
        img.Fill(Circle({x + 8, plankBottom - 9}, 2.2f), Shade(wood, 0.5f));
    }
    img.Fill(Box(0, plankBottom - 6, kTile, plankBottom), Shade(wood, 0.8f));
    img.Fill(Box(0, 0, kTile, kLine), outline);
    img.Fill(Box(0, plankBottom, kTile, plankBottom + kLine), outline);
    // A thin amber stage-edge strip, the one bright line that marks walkable floor.
    img.Fill(Box(0, plankBottom + kLine, kTile, plankBottom + kLine + 4), Hex(Palette::kAmber));
    img.Fill(Box(0, plankBottom + kLine + 4, kTile, plankBottom + kLine * 2 + 4), outline);
    return img;
}

Image Wall() {
    Image img(kTile, kTile);
    const Colour brick = Mix(Hex(Palette::kRed), Hex(Palette::kNight), 0.35f);
    const Colour joint = Mix(Ink(), Hex(Palette::kNight), 0.4f);
    img.Fill(Box(0, 0, kTile, kTile),
             [&](float x, float y) { return BrickAt(x, y, 64, 32, 5, brick, joint, 23); });
    return img;
}

// A lighting truss: a top bar to stand on, a bottom chord, zigzag struts between.
Image Platform() {
    Image img(kTile, 32);
    const Colour outline = Ink();
    const Colour steel = Hex(Palette::kSteel);
    Shape struts = Capsule({0, 24}, {32, 8}, 3);
    for (float x : {32.0f, 64.0f, 96.0f}) {
        const bool up = static_cast<int>(x) % 64 == 0;
        struts = Union(struts, Capsule({x, up ? 8.0f : 24.0f}, {x + 32, up ? 24.0f : 8.0f}, 3));
    }
    const Shape bottom = Box(-8, 22, kTile + 8, 28);
    img.FillOutlined(Union(struts, bottom), Shade(steel, 0.75f), outline, 3);
    const Shape top = Box(-8, 2, kTile + 8, 13);
    img.FillOutlined(top, steel, outline, 3);
    img.Fill(Box(0, 4, kTile, 7), Shade(steel, 1.35f));
    // Amber tread marks: the side that carries weight.
    for (float x = 8; x < kTile; x += 32) {
        img.Fill(Box(x, 8, x + 14, 11), Hex(Palette::kAmber));
    }
    return img;
}

// A grind rail: a round tube on a short post. Switched on it glows neon cyan.
Image Rail(bool on) {
    Image img(kTile, 32);
    const Colour outline = Ink();
    const Colour steel = Hex(Palette::kSteel);
    img.FillOutlined(Box(56, 14, 72, 34), Shade(steel, 0.6f), outline, 3);
    const Shape tube = Box(-8, 6, kTile + 8, 18, 6);
    if (on) {
        Glow(img, Box(-8, 8, kTile + 8, 16, 4), Hex(Palette::kCyan), 10, 0.7f);
        img.FillOutlined(tube, Hex(Palette::kCyan), outline, 3);
        img.Fill(Box(0, 8, kTile, 11), Hex(0xE9FFFC));
    } else {
        img.FillOutlined(tube, Shade(steel, 0.55f), outline, 3);
        img.Fill(Box(0, 8, kTile, 10), Shade(steel, 0.8f));
        // Dead indicator lamps: the rail is there but not live.
        for (float x : {24.0f, 88.0f}) {
            img.Fill(Circle({x, 12}, 2.5f), Shade(Hex(Palette::kRed), 0.7f));
        }
    }
    return img;
}

// --- The roof -----------------------------------------------------------------------------
// The same build as the club's floor (a walkable top over a fill, a one-way platform, a
// wall) in the roof's materials: grey concrete block under tar paper with a steel edge,
// corrugated steel for the walls, a steel catwalk grating. Colours are cooler and darker
// than the stage's, lit by the night rather than by the rig.

Colour ConcreteBlock(float x, float y) {
    const Colour block = Mix(Hex(Palette::kSteel), Hex(Palette::kNight), 0.62f);
    Colour c = BrickAt(x, y, 64, 32, 4, block, Mix(Ink(), Hex(Palette::kNight), 0.5f), 31);
    // Concrete's grain: a speckle in every block, fixed per pixel so it repeats with the tile.
    const float grain = Noise(static_cast<int>(x), static_cast<int>(y), 37);
    if (grain < 0.08f) {
        c = Shade(c, 0.85f);
    } else if (grain > 0.95f) {
        c = Shade(c, 1.12f);
    }
    return c;
}

Image RoofFill() {
    Image img(kTile, kTile);
    img.Fill(Box(0, 0, kTile, kTile), ConcreteBlock);
    return img;
}

// Tar paper on the roof deck, a galvanised steel edge along its front and the painted
// safety line that marks walkable roof, over the concrete block.
Image RoofTop() {
    Image img = RoofFill();
    const Colour outline = Ink();
    const Colour tar = Hex(0x2C2838);
    const Colour steel = Hex(Palette::kSteel);
    const float deck = 26, edge = 40;
    img.Fill(Box(0, 0, kTile, deck), [&](float x, float y) {
        // Gravel pressed into the tar, and the overlap of one roll onto the next.
        const float n = Noise(static_cast<int>(x), static_cast<int>(y), 41);
        Colour c = n < 0.12f ? Shade(tar, 1.45f) : (n > 0.93f ? Shade(tar, 0.75f) : tar);
        if (std::fmod(x + 24, 64.0f) < 2.0f) {
            c = Shade(tar, 0.7f);
        }
        return c;
    });
    img.Fill(Box(0, kLine, kTile, kLine + 3), Shade(tar, 1.6f));
    img.Fill(Box(0, 0, kTile, kLine), outline);
    // The steel edge: a lit top, a rivet every half tile, a darker underside.
    img.Fill(Box(0, deck, kTile, edge), Shade(steel, 0.8f));
    img.Fill(Box(0, deck, kTile, deck + 3), Shade(steel, 1.25f));
    img.Fill(Box(0, edge - 3, kTile, edge), Shade(steel, 0.55f));
    for (float x : {32.0f, 96.0f}) {
        img.FillOutlined(Circle({x, (deck + edge) / 2}, 2.6f), Shade(steel, 1.3f), outline, 1.5f);
    }
    img.Fill(Box(0, deck - 1, kTile, deck + 1), outline);
    img.Fill(Box(0, edge, kTile, edge + kLine), outline);
    img.Fill(Box(0, edge + kLine, kTile, edge + kLine + 4), Hex(Palette::kAmber));
    img.Fill(Box(0, edge + kLine + 4, kTile, edge + kLine * 2 + 4), outline);
    return img;
}

// Corrugated steel siding: ribs every 16 pixels, lit on their upper-left flank, a sheet's
// lap and its screws along the top of each tile.
Image RoofWall() {
    Image img(kTile, kTile);
    const Colour sheet = Mix(Hex(Palette::kSteel), Hex(Palette::kNight), 0.55f);
    const float kPi = 3.14159265f;
    img.Fill(Box(0, 0, kTile, kTile), [&](float x, float y) {
        const float rib = std::sin(2 * kPi * x / 16.0f);
        Colour c = Shade(sheet, 1.0f + 0.22f * rib);
        // Streaks of rust and grime, one column wide, repeating with the tile.
        const float streak = Noise(static_cast<int>(x) / 8, 0, 43);
        if (streak < 0.2f && Noise(static_cast<int>(x), static_cast<int>(y) / 3, 47) < 0.6f) {
            c = Mix(c, Hex(0x5A3A3A), 0.25f);
        }
        return c;
    });
    img.Fill(Box(0, 0, kTile, 3), Ink());
    img.Fill(Box(0, 3, kTile, 8), Shade(sheet, 1.3f));
    img.Fill(Box(0, 8, kTile, 10), Shade(sheet, 0.6f));
    for (float x = 8; x < kTile; x += 32) {
        img.FillOutlined(Circle({x, 14}, 2.4f), Shade(Hex(Palette::kSteel), 1.2f), Ink(), 1.5f);
    }
    return img;
}

// A steel catwalk: grating seen edge-on with its bars, on a channel stringer with bolt
// holes; an amber nosing along the top where the feet go.
Image RoofPlatform() {
    Image img(kTile, 32);
    const Colour outline = Ink();
    const Colour steel = Hex(Palette::kSteel);
    // The stringer below, bolted every half tile.
    img.FillOutlined(Box(-8, 16, kTile + 8, 28), Shade(steel, 0.55f), outline, 3);
    img.Fill(Box(0, 18, kTile, 20), Shade(steel, 0.75f));
    for (float x : {16.0f, 80.0f}) {
        img.Fill(Circle({x, 23}, 2.2f), outline);
        img.Fill(Circle({x + 32, 23}, 2.2f), outline);
    }
    // The grating: a top bar over a row of openings.
    img.FillOutlined(Box(-8, 3, kTile + 8, 15), Shade(steel, 0.85f), outline, 3);
    for (float x = 2; x < kTile; x += 8) {
        img.Fill(Box(x, 8, x + 5, 13, 1), Hex(Palette::kOutline, 0.85f));
    }
    img.Fill(Box(0, 3, kTile, 6), Shade(steel, 1.35f));
    for (float x = 0; x < kTile; x += 32) {
        img.Fill(Box(x + 4, 3, x + 20, 6), Hex(Palette::kAmber));
    }
    return img;
}
}  // namespace

void MakeTileArt(AssetSet& set) {
    AddStill(set, "Tile_Ground", Ground());
    AddStill(set, "Tile_GroundFill", GroundFill());
    AddStill(set, "Tile_Wall", Wall());
    AddStill(set, "Tile_Platform", Platform());
    AddStill(set, "Rail_On", Rail(true));
    AddStill(set, "Rail_Off", Rail(false));
    AddStill(set, "Tile_RoofTop", RoofTop());
    AddStill(set, "Tile_RoofFill", RoofFill());
    AddStill(set, "Tile_RoofWall", RoofWall());
    AddStill(set, "Tile_RoofPlatform", RoofPlatform());
}

}  // namespace Art
