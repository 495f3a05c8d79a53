// The game's and the studio's own marks, shared by the splash, the loading screen, the
// title and the icon.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Paint.h"

namespace Art {

namespace {
const char* const kTitle = "LOUDMERE";

// Cap height of the font at a pixel size, measured on a drawn "H" (the fonts do not agree
// on how much of their pixel height the capitals take).
float CapHeight(const Font& font, float size) {
    const int side = static_cast<int>(size * 2);
    Image probe(side, side);
    font.Draw(probe, "H", 0, size * 1.5f, size, Hex(0xFFFFFF));
    int top = side, bottom = -1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (probe.At(x, y).a > 0.5f) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom >= top ? static_cast<float>(bottom - top + 1) : size * 0.7f;
}

// Replaces the white of a white-on-outline drawing by `paint`, keeping the antialiased
// blend between the two.
void Recolour(Image& img, const std::function<Colour(float, float)>& paint) {
    const Colour ink = Ink();
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            const Colour c = img.At(x, y);
            if (c.a <= 0) {
                continue;
            }
            const float t = std::min(1.0f, std::max(0.0f, (c.g - ink.g) / (1.0f - ink.g)));
            Colour out = Mix(ink, paint(x + 0.5f, y + 0.5f), t);
            out.a = c.a;
            img.Set(x, y, out);
        }
    }
}
}  // namespace

Image LoudmereTag(int width, int height, bool stacked, float* split) {
    const Font& font = TitleFont();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One line, or the word split over two for pictures closer to square.
    const std::vector<std::string> lines =
        stacked ? std::vector<std::string>{"LOUD", "MERE"} : std::vector<std::string>{kTitle};
    const float capLimit = stacked ? h * 0.3f : h * 0.56f;
    float size = h;
    for (const std::string& text : lines) {
        size = std::min(size, FitHeight(font, text, w * 0.86f, h));
    }
    float cap = CapHeight(font, size);
    if (cap > capLimit) {
        size *= capLimit / cap;
        cap = capLimit;
    }
    const float gap = cap * 0.3f;
    const float block = cap * lines.size() + gap * (lines.size() - 1);
    // The drips hang below the letters, so the words sit a little above the middle.
    const float top = (h * 0.88f - block) / 2;
    std::vector<float> baselines;
    for (size_t i = 0; i < lines.size(); ++i) {
        baselines.push_back(top + cap * (i + 1) + gap * i);
    }
    if (split) {
        *split = top + cap + gap / 2;
    }
    const float line = std::max(3.0f, size / 16.0f);
    const Colour ink = Ink();
    const float shift = size * 0.045f;

    Image tag(width, height);
    Image paint(width, height);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float x = (w - font.TextWidth(lines[i], size)) / 2;
        font.DrawOutlined(tag, lines[i], x + shift, baselines[i] + shift * 1.2f, size,
                          Hex(Palette::kCyan), ink, line);
        font.DrawOutlined(paint, lines[i], x, baselines[i], size, Hex(0xFFFFFF), ink, line);
    }
    // Drips from the feet of letters on the last line.
    struct Drip {
        const char* before;
        const char* letter;
        float along, length;
    };
    const std::vector<Drip> drips =
        stacked
            ? std::vector<Drip>{{"M", "E", 0.3f, 0.3f}, {"MER", "E", 0.55f, 0.2f}}
            : std::vector<Drip>{
                  {"", "L", 0.55f, 0.34f}, {"LOU", "D", 0.4f, 0.22f}, {"LOUDMER", "E", 0.3f, 0.3f}};
    const std::string& last = lines.back();
    const float baseline = baselines.back();
    const float lastX = (w - font.TextWidth(last, size)) / 2;
    const float radius = size * 0.045f;
    for (const Drip& d : drips) {
        const float dx =
            lastX + font.TextWidth(d.before, size) + font.TextWidth(d.letter, size) * d.along;
        const float end = baseline + size * d.length;
        const Shape drip =
            Union(Cone({dx, baseline - size * 0.08f}, {dx, end}, radius, radius * 0.8f),
                  Circle({dx, end}, radius * 1.25f));
        // Only the part below the letter gets an outline; above, it is the letter's paint.
        paint.Fill(Subtract(Grow(drip, line), Box(-1, -1, w + 1, baseline - 1)), ink);
        paint.Fill(drip, Hex(0xFFFFFF));
    }
    Recolour(paint, VerticalGradient(baselines.front() - cap, baseline + size * 0.3f,
                                     Hex(Palette::kPink), Hex(Palette::kAmber)));
    tag.Draw(paint, 0, 0);
    return tag;
}

Image HalvernBadge(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    const float c = s / 2;
    const float line = OutlineFor(s * 0.6f);
    const Colour ink = Ink();
    const Colour amber = Hex(Palette::kAmber);
    img.FillOutlined(Circle({c, c}, s * 0.47f), Hex(Palette::kNight), ink, line);
    img.Fill(Ring({c, c}, s * 0.42f, s * 0.05f), amber);
    // Two speaker towers for the uprights of the H...
    for (float side : {-1.0f, 1.0f}) {
        const float tx = c + side * s * 0.17f;
        const Shape tower =
            Box(tx - s * 0.09f, c - s * 0.25f, tx + s * 0.09f, c + s * 0.25f, s * 0.02f);
        img.FillOutlined(tower, Hex(0x2B2433), ink, line * 0.8f);
        for (float dy : {-0.13f, 0.12f}) {
            img.FillOutlined(Circle({tx, c + dy * s}, s * 0.055f), Hex(Palette::kSteel), ink,
                             line * 0.6f);
            img.Fill(Circle({tx, c + dy * s}, s * 0.02f), ink);
        }
    }
    // ...and a guitar neck with frets for its bar.
    const Shape neck = Box(c - s * 0.1f, c - s * 0.035f, c + s * 0.1f, c + s * 0.035f);
    img.FillOutlined(neck, Hex(Palette::kWood), ink, line * 0.7f);
    for (float fx = -0.06f; fx <= 0.061f; fx += 0.04f) {
        img.Fill(
            Box(c + fx * s - s * 0.006f, c - s * 0.035f, c + fx * s + s * 0.006f, c + s * 0.035f),
            Hex(Palette::kCream));
    }
    img.Fill(Star({c, c - s * 0.34f}, s * 0.05f, s * 0.022f, 5), Hex(Palette::kPink));
    return img;
}

}  // namespace Art
