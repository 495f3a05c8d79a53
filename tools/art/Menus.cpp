// Menu art: the title, buttons with their labels, result banners, the "are you sure?"
// dialogs, the volume slider and the end-of-game screen. Menu buttons show hovering by
// tilting and darkening their sprite in code, so each button needs one picture only.
#include <cmath>
#include <string>

#include "Paint.h"
#include "WorldArt.h"

namespace Art {

namespace {
constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 96;
constexpr int kBannerWidth = 640;
constexpr int kBannerHeight = 160;
constexpr int kDialogWidth = 512;
constexpr int kDialogHeight = 256;

Image Title() {
    Image img(768, 256);
    img.Draw(LoudmereTag(768, 200), 0, 0);
    CentredText(img, BoldFont(), "TWO PLAYERS  -  ONE KEYBOARD", 384, 222, 600, 34,
                Hex(Palette::kCyan), Ink(), 3);
    return img;
}

Image Button(const std::string& label, uint32_t colour) {
    Image img(kButtonWidth, kButtonHeight);
    Panel(img, 6, 6, kButtonWidth - 6, kButtonHeight - 6, 20, Hex(colour), 5);
    CentredText(img, TitleFont(), label, kButtonWidth / 2.0f, kButtonHeight / 2.0f - 2,
                kButtonWidth - 56, 50, Hex(Palette::kCream), Ink(), 4);
    return img;
}

// A ribbon banner with folded tails and stars at its ends.
Image Banner(const std::string& text, uint32_t colour) {
    Image img(kBannerWidth, kBannerHeight);
    const Colour c = Hex(colour);
    const float w = kBannerWidth;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? 16.0f : w - 16.0f;
        const float in = side < 0 ? 110.0f : w - 110.0f;
        const float edge = side < 0 ? 76.0f : w - 76.0f;
        const Shape tail = Polygon({{x, 52}, {in, 52}, {in, 140}, {x, 140}, {x - side * 34, 96}});
        img.FillOutlined(tail, Shade(c, 0.7f), Ink(), 5);
        img.FillOutlined(Polygon({{edge, 118}, {in, 118}, {in, 140}}), Shade(c, 0.45f), Ink(), 4);
    }
    Panel(img, 76, 18, w - 76, 122, 10, c, 5);
    CentredText(img, TitleFont(), text, w / 2, 70, w - 200, 64, Hex(Palette::kCream), Ink(), 5);
    for (float side : {-1.0f, 1.0f}) {
        const Shape star = Star({w / 2 + side * 262, 30}, 22, 10, 5, side * 12);
        img.FillOutlined(star, Hex(Palette::kAmber), Ink(), 4);
    }
    return img;
}

// The confirmation dialogs: the question on top, room for the Yes and No buttons below.
Image Dialog(const std::string& question) {
    Image img(kDialogWidth, kDialogHeight);
    const float w = kDialogWidth, h = kDialogHeight;
    Panel(img, 5, 5, w - 5, h - 5, 18, Hex(Palette::kNightLight), 5);
    img.Fill(Subtract(Box(14, 14, w - 14, h - 14, 12), Box(18, 18, w - 18, h - 18, 10)),
             Hex(Palette::kAmber));
    CentredText(img, TitleFont(), "ARE YOU SURE?", w / 2, 58, w - 80, 50, Hex(Palette::kAmber),
                Ink(), 4);
    CentredText(img, SignFont(), question, w / 2, 112, w - 80, 28, Hex(Palette::kCream), Ink(),
                2.5f);
    img.FillOutlined(Box(34, 140, w - 34, h - 30, 10), Hex(Palette::kNight), Ink(), 3);
    return img;
}

// A mixer fader's slot with level marks, from quiet (cyan) to loud (pink).
Image SliderTrack() {
    Image img(512, 48);
    for (int k = 0; k <= 10; ++k) {
        const float x = 16 + k * 48.0f;
        const float tall = k % 5 == 0 ? 9.0f : 5.0f;
        img.Fill(Box(x - 2, 4, x + 2, 4 + tall, 1), Hex(Palette::kCream));
        img.Fill(Box(x - 2, 44 - tall, x + 2, 44, 1), Hex(Palette::kCream));
    }
    img.FillOutlined(Box(8, 16, 504, 32, 8), Hex(0x1C1530), Ink(), 4);
    img.Fill(Box(16, 22, 496, 26, 2), [](float x, float) {
        const float t = (x - 16) / 480;
        return t < 0.5f ? Mix(Hex(Palette::kCyan), Hex(Palette::kAmber), t * 2)
                        : Mix(Hex(Palette::kAmber), Hex(Palette::kPink), t * 2 - 1);
    });
    return img;
}

Image SliderKnob() {
    Image img(48, 80);
    const Colour steel = Hex(Palette::kSteel);
    img.FillOutlined(Box(6, 6, 42, 74, 8), steel, Ink(), 4);
    for (float y : {20.0f, 28.0f, 52.0f, 60.0f}) {
        img.Fill(Box(12, y - 1.5f, 36, y + 1.5f), Shade(steel, 0.65f));
    }
    img.Fill(Box(8, 37, 40, 43), Hex(Palette::kAmber));
    img.Fill(Box(10, 9, 38, 13, 2), Shade(steel, 1.35f));
    return img;
}

Image TextLabel(const std::string& text, uint32_t colour) {
    Image img(256, 64);
    CentredText(img, TitleFont(), text, 128, 32, 236, 46, Hex(colour), Ink(), 4);
    return img;
}

// Shown in a corner while a level plays its winning run by itself: what it is, and how to
// take the level back.
Image DemonstrationLabel() {
    const int w = 384, h = 96;
    Image img(w, h);
    Panel(img, 6, 6, w - 6, h - 6, 18, Hex(0x150F26, 0.82f), 4);
    CentredText(img, TitleFont(), "DEMONSTRATION", w / 2.0f, 34, w - 48, 36, Hex(Palette::kAmber),
                Ink(), 3);
    CentredText(img, BoldFont(), "ESC: PLAY IT YOURSELF", w / 2.0f, 70, w - 64, 22,
                Hex(Palette::kCream), Ink(), 2);
    return img;
}

// The last screen: the show is over, confetti is in the air and the stage lights are on.
Image EndScreen() {
    const int w = 960, h = 540;
    Image img(w, h);
    const float stage = 430;
    img.Fill(Box(0, 0, w, stage),
             VerticalGradient(0, stage, Hex(0x150F26), Hex(Palette::kNightLight)));
    const struct {
        float x;
        uint32_t colour;
    } beams[] = {{150, Palette::kPink},
                 {380, Palette::kAmber},
                 {580, Palette::kCyan},
                 {810, Palette::kPink}};
    for (const auto& b : beams) {
        img.Fill(Polygon({{b.x - 14, -4}, {b.x + 14, -4}, {b.x + 110, stage}, {b.x - 110, stage}}),
                 Hex(b.colour, 0.13f));
    }
    img.FillOutlined(Box(-5, stage, w + 5, h + 5), Hex(Palette::kWood), Ink(), 4);
    img.Fill(Box(-5, stage + 20, w + 5, stage + 24), Ink());
    img.Fill(Box(-5, stage + 24, w + 5, stage + 28), Hex(Palette::kAmber));
    img.Fill(Box(-5, stage + 28, w + 5, h + 5), Hex(0x1C1530));
    for (float x : {330.0f, 630.0f}) {
        img.Fill(Ellipse({x, stage + 2}, 110, 14), Hex(Palette::kCream, 0.35f));
    }
    // Confetti frozen in the air.
    const uint32_t colours[] = {Palette::kPink,  Palette::kCyan,  Palette::kAmber,
                                Palette::kGreen, Palette::kCream, Palette::kPurple};
    for (int i = 0; i < 70; ++i) {
        const float x = Noise(i, 1, 77) * w, y = Noise(i, 2, 77) * (stage - 20);
        const float angle = Noise(i, 3, 77) * 180;
        const Shape piece = Rotate(Box(x - 7, y - 4, x + 7, y + 4, 1.5f), {x, y}, angle);
        img.FillOutlined(piece, Hex(colours[i % 6]), Ink(), 2);
    }
    img.Draw(LoudmereTag(600, 170), (w - 600) / 2.0f, 20);
    CentredText(img, TitleFont(), "THAT'S THE SHOW!", w / 2.0f, 236, 760, 80, Hex(Palette::kCream),
                Ink(), 6);
    CentredText(img, BoldFont(), "THANKS FOR PLAYING", w / 2.0f, 312, 600, 40, Hex(Palette::kAmber),
                Ink(), 4);
    img.Draw(HalvernBadge(84), w - 104.0f, h - 96.0f);
    const std::string credit = "a Halvern game";
    const float creditX = w - 116.0f - BoldFont().TextWidth(credit, 30);
    BoldFont().DrawOutlined(img, credit, creditX, h - 44.0f, 30, Hex(Palette::kCream), Ink(), 3);
    return img;
}
}  // namespace

void MakeMenuArt(AssetSet& set) {
    AddStill(set, "Menu_Title", Downscaled(Title(), 640, 213));
    const struct {
        const char* name;
        const char* label;
        uint32_t colour;
    } buttons[] = {
        {"Button_Play", "PLAY", Palette::kGreen},
        {"Button_Options", "OPTIONS", Palette::kPurple},
        {"Button_Quit", "QUIT", Palette::kRed},
        {"Button_Resume", "RESUME", Palette::kGreen},
        {"Button_Restart", "RESTART", Palette::kPurple},
        {"Button_ShowMe", "SHOW ME", Palette::kAmber},
        {"Button_MainMenu", "MAIN MENU", Palette::kPurple},
        {"Button_NextLevel", "NEXT LEVEL", Palette::kGreen},
        {"Button_Yes", "YES", Palette::kGreen},
        {"Button_No", "NO", Palette::kRed},
        {"Button_Back", "BACK", Palette::kPurple},
    };
    for (const auto& b : buttons) {
        AddStill(set, b.name, Button(b.label, b.colour));
    }
    // A button whose label is drawn at run time (a text over it) and whose colour is its
    // sprite's tint: white, so the tint is the colour. Reduced, as the memory left is small.
    AddStill(set, "Button_Blank", Downscaled(Button("", 0xFFFFFF), 256, 77));
    // The wide pictures are drawn on a larger canvas and reduced, to keep their memory down.
    AddStill(set, "Banner_Win", Downscaled(Banner("LEVEL CLEAR!", Palette::kAmber), 512, 128));
    AddStill(set, "Banner_Lose", Downscaled(Banner("OUCH! TRY AGAIN", Palette::kRed), 512, 128));
    AddStill(set, "Banner_Pause", Downscaled(Banner("PAUSED", Palette::kPurple), 512, 128));
    AddStill(set, "Dialog_Quit", Downscaled(Dialog("Quit the game?"), 416, 208));
    AddStill(set, "Dialog_MainMenu",
             Downscaled(Dialog("Leave this level for the main menu?"), 416, 208));
    AddStill(set, "Slider_Track", SliderTrack());
    AddStill(set, "Slider_Knob", SliderKnob());
    AddStill(set, "Label_Volume", TextLabel("VOLUME", Palette::kCream));
    AddStill(set, "Label_Demonstration", DemonstrationLabel());
    AddStill(set, "EndScreen", Downscaled(EndScreen(), 768, 432));
}

}  // namespace Art
