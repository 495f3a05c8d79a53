// Key prompts, the door hint, the throw indicator and the tutorial signs. Keys are drawn
// as key caps with their labels, so a sign reads the way the keyboard looks. The drummer's
// lines are amber and the guitarist's cyan, the colours the players wear.
#include <algorithm>
#include <string>
#include <vector>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr int kSignWidth = 320;
constexpr int kSignHeight = 160;

// Where a sign hangs: the club's are backstage boards, the roof's painted steel plates.
enum class Board { Club, Roof };

// The club's board: dark panel, neon inner line.
void ClubBoard(Image& img, float w, float h, uint32_t accent) {
    Panel(img, 4, 4, w - 4, h - 4, 12, Hex(Palette::kNightLight), 4);
    img.Fill(Subtract(Box(11, 11, w - 11, h - 11, 8), Box(14, 14, w - 14, h - 14, 6)), Hex(accent));
}

// The roof's board: a steel plate bolted at its corners, weathered, with a painted border.
void RoofBoard(Image& img, float w, float h, uint32_t accent) {
    const Colour plate = Mix(Hex(Palette::kSteel), Hex(Palette::kNight), 0.7f);
    Panel(img, 4, 4, w - 4, h - 4, 6, plate, 4);
    img.Fill(Intersect(Box(8, 20, w - 8, h - 12), Box(8, 8, w - 8, h - 8, 4)),
             [&](float x, float y) {
                 // Brushed metal: faint lines along the plate, fixed per row.
                 const float n = Noise(static_cast<int>(y), static_cast<int>(x) / 40, 83);
                 return Colour{1, 1, 1, n < 0.3f ? 0.04f : 0.0f};
             });
    img.Fill(Subtract(Box(13, 13, w - 13, h - 13, 3), Box(17, 17, w - 17, h - 17, 2)),
             Hex(accent, 0.9f));
    for (const Point& bolt :
         {Point{12, 12}, Point{w - 12, 12}, Point{12, h - 12}, Point{w - 12, h - 12}}) {
        img.FillOutlined(Circle(bolt, 4.5f), Shade(Hex(Palette::kSteel), 1.2f), Ink(), 2);
    }
}

// A sign: its board, the title on top, the lines below.
Image Sign(const std::string& title, uint32_t accent, const std::vector<Line>& rows,
           Board board = Board::Club) {
    Image img(kSignWidth, kSignHeight);
    const float w = kSignWidth, h = kSignHeight;
    if (board == Board::Roof) {
        RoofBoard(img, w, h, accent);
    } else {
        ClubBoard(img, w, h, accent);
    }
    CentredText(img, TitleFont(), title, w / 2, 36, w - 48, 38, Hex(accent), Ink(), 3.5f);
    const float top = 62, bottom = h - 18;
    const float step = (bottom - top) / rows.size();
    const float rowHeight = std::min(40.0f, step * 0.86f);
    for (size_t i = 0; i < rows.size(); ++i) {
        DrawLine(img, rows[i], w / 2, top + step * (i + 0.5f), rowHeight, w - 40);
    }
    return img;
}

Image Prompt(const std::string& label, const std::string& small = "") {
    Image img(128, 128);
    KeyCap(img, 64, 64, 112, 112, label, small);
    return img;
}

// The door hint above a door: the G key and what it does, 1.45 x 0.65 units.
Image DoorHint() {
    Image img(232, 104);
    Panel(img, 3, 3, 229, 101, 14, Hex(Palette::kNight), 3);
    KeyCap(img, 54, 52, 76, 76, "G");
    CentredText(img, TitleFont(), "DOOR", 156, 52, 120, 48, Hex(Palette::kCream), Ink(), 3);
    return img;
}

// Shown when the drummer can throw the guitarist: an arc up and the F key.
Image ThrowIndicator() {
    Image img(128, 128);
    const Colour amber = Hex(Palette::kAmber);
    Shape arc = Subtract(Ring({92, 112}, 70, 16), Box(-10, 104, 138, 400));
    arc = Intersect(arc, Box(-10, -10, 96, 400));
    const Shape head = Polygon({{74, 12}, {108, 42}, {74, 66}});
    const Shape arrow = Union(Intersect(arc, Box(-10, 30, 80, 400)), head);
    Glow(img, arrow, amber, 8, 0.5f);
    img.FillOutlined(arrow, amber, Ink(), 4);
    KeyCap(img, 98, 98, 48, 48, "F");
    return img;
}
}  // namespace

void MakeSignArt(AssetSet& set) {
    AddStill(set, "Prompt_E", Prompt("E"));
    AddStill(set, "Prompt_KeypadPlus", Prompt("+", "NUM"));
    AddStill(set, "Prompt_G", Prompt("G"));
    AddStill(set, "Prompt_F", Prompt("F"));
    AddStill(set, "DoorTutorial", DoorHint());
    AddStill(set, "ThrowIndicator", ThrowIndicator());

    const uint32_t amber = Palette::kAmber, cyan = Palette::kCyan, pink = Palette::kPink;
    const uint32_t red = Palette::kRed;
    AddStill(
        set, "Sign_Move",
        Sign("MOVE", pink,
             {{Drummer(), Key("A"), Key("D")}, {Guitarist(), Key("4", "NUM"), Key("6", "NUM")}}));
    AddStill(set, "Sign_Jump",
             Sign("JUMP", pink, {{Drummer(), Key("W")}, {Guitarist(), Key("8", "NUM")}}));
    AddStill(set, "Sign_DoubleJump",
             Sign("DOUBLE JUMP", cyan,
                  {{Guitarist(), Key("8", "NUM"), Key("8", "NUM")}, {Text("again in the air")}}));
    AddStill(set, "Sign_Dash",
             Sign("DASH", amber, {{Drummer(), Key("SHIFT", "LEFT")}, {Text("a burst of speed")}}));
    AddStill(set, "Sign_Throw",
             Sign("THROW", amber, {{Drummer(), Key("F")}, {Text("next to the "), Guitarist()}}));
    AddStill(set, "Sign_Push",
             Sign("PUSH", pink, {{Text("walk into a crate")}, {Text("to shove it along")}}));
    AddStill(set, "Sign_Grind",
             Sign("GRIND", cyan, {{Guitarist()}, {Text("jump onto a glowing rail")}}));
    AddStill(set, "Sign_Button",
             Sign("BUTTON", pink, {{Drummer(), Key("E")}, {Guitarist(), Key("+", "NUM")}}));
    AddStill(set, "Sign_Door",
             Sign("DOOR", cyan, {{Guitarist(), Key("G")}, {Text("standing right of the door")}}));
    AddStill(set, "Sign_Bounce",
             Sign("BOUNCE", pink, {{Text("land on a speaker")}, {Text("to fly up high")}}));
    // The signs every place needs, on each place's board; the roof's carry "Roof" in
    // their names and keep the "Sign_" the throw hint looks for.
    const std::vector<Line> hazards = {{Text("spikes and fire: touch")},
                                       {Text("and you both start again")}};
    const std::vector<Line> goal = {{Text("both players reach")}, {Text("the goal together")}};
    AddStill(set, "Sign_Hazards", Sign("HAZARDS", red, hazards));
    AddStill(set, "Sign_Goal", Sign("GOAL", amber, goal));
    AddStill(set, "Sign_RoofHazards", Sign("HAZARDS", red, hazards, Board::Roof));
    AddStill(set, "Sign_RoofGoal", Sign("GOAL", amber, goal, Board::Roof));
    AddStill(set, "Sign_Pause", Sign("PAUSE", pink, {{Key("ESC"), Text("pause the show")}}));
    AddStill(set, "Sign_DrummerKeys",
             Sign("DRUMMER", amber,
                  {{Key("A"), Key("D"), Text("move"), Key("W"), Text("jump")},
                   {Key("SHIFT", "LEFT"), Text("dash"), Key("F"), Text("throw"), Key("E"),
                    Text("button")}}));
    AddStill(
        set, "Sign_GuitaristKeys",
        Sign("GUITARIST", cyan,
             {{Key("4", "NUM"), Key("6", "NUM"), Text("move"), Key("8", "NUM"), Text("jump x2")},
              {Key("+", "NUM"), Text("button"), Key("G"), Text("door"), Key("ESC"),
               Text("pause")}}));
}

}  // namespace Art
