/*
 * Builds one review page image from an AssetSet's stills, any extra stills and its animation
 * sheets. Run walks the page in a fixed order (the title, the grid of stills, then one strip per
 * sheet that has frames) and drives a Layout, which only advances its y cursor. MakeContactSheet
 * runs it twice: first with no page, to learn the final height, then with a page of that height,
 * to draw. Both passes go through the same code, so the measured height always matches what is
 * drawn.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Paint.h"

namespace Art {

namespace {
constexpr int kPageWidth = 2048;
constexpr int kMargin = 16;
// Stills: a grid of cells, each a thumbnail box with its name below.
constexpr int kStillBoxWidth = 160;
constexpr int kStillBoxHeight = 96;
constexpr int kStillCellWidth = 168;
constexpr int kLabelHeight = 18;
// 96 + 18 + 8 = 122 pixels from one row of stills to the next.
constexpr int kStillCellHeight = kStillBoxHeight + kLabelHeight + 8;
// Sheets: a heading, then frames at one height, wrapping at the page edge.
constexpr int kFrameHeight = 64;
constexpr int kFrameGap = 2;
constexpr int kHeadingHeight = 22;
constexpr int kSectionGap = 14;
constexpr float kLabelSize = 13.0f;
constexpr float kTitleSize = 30.0f;

const uint32_t kPage = 0x5C5966;
const uint32_t kTile = 0x6C6976;
const uint32_t kText = 0xF4E9D8;

// Fits w x h into a box, keeping the aspect ratio, never enlarging by more than 2x.
void Fit(int w, int h, int boxW, int boxH, int& outW, int& outH) {
    // The scale is the smaller of the two box ratios, capped at 2. A 32x32 still in the 160x96 box
    // gives min(5, 3, 2) = 2, so it is drawn at 64x64.
    const float scale =
        std::min({static_cast<float>(boxW) / w, static_cast<float>(boxH) / h, 2.0f});
    // Rounding is kept to at least 1 pixel, so a very thin picture still gets a visible thumbnail.
    outW = std::max(1, static_cast<int>(std::lround(w * scale)));
    outH = std::max(1, static_cast<int>(std::lround(h * scale)));
}

Image Thumbnail(const Image& src, int w, int h) {
    // Shrinking in either direction goes through Downscaled. Otherwise the source is drawn at the
    // requested size into a new image.
    if (w < src.Width() || h < src.Height()) {
        return Downscaled(src, w, h);
    }
    Image out(w, h);
    out.Draw(src, 0, 0, static_cast<float>(w), static_cast<float>(h));
    return out;
}

void Label(Image& page, const std::string& text, float x, float baseline, float maxWidth) {
    // FitHeight chooses the font size from the text, the width limit and kLabelSize, so a long
    // name stays inside its cell.
    const float size = FitHeight(SignFont(), text, maxWidth, kLabelSize);
    SignFont().Draw(page, text, x, baseline, size, Hex(kText));
}

// The page is laid out twice: once to measure its height, once to draw.
struct Layout {
    Image* page = nullptr;  // null while measuring
    int y = kMargin;

    void Title() {
        if (page) {
            TitleFont().Draw(*page, "Loudmere textures", kMargin, y + kTitleSize * 0.8f, kTitleSize,
                             Hex(kText));
        }
        y += static_cast<int>(kTitleSize) + kSectionGap;
    }

    void Stills(const std::vector<const Still*>& stills) {
        // (2048 - 32) / 168 = 12 stills to a row.
        const int perRow = (kPageWidth - 2 * kMargin) / kStillCellWidth;
        for (size_t i = 0; i < stills.size(); ++i) {
            const int col = static_cast<int>(i) % perRow;
            // The cursor moves down only when a new row starts after the first one, so the last
            // row's height is added after the loop.
            if (col == 0 && i > 0) {
                y += kStillCellHeight;
            }
            if (page) {
                DrawStill(*stills[i], kMargin + col * kStillCellWidth, y);
            }
        }
        // Even with no stills this adds one cell height, so the measure and draw passes still
        // agree.
        y += kStillCellHeight + kSectionGap;
    }

    void DrawStill(const Still& still, int x, int top) {
        page->Fill(Box(x, top, x + kStillBoxWidth, top + kStillBoxHeight), Hex(kTile));
        int w = 0, h = 0;
        Fit(still.image.Width(), still.image.Height(), kStillBoxWidth, kStillBoxHeight, w, h);
        page->Draw(Thumbnail(still.image, w, h), x + (kStillBoxWidth - w) / 2,
                   top + (kStillBoxHeight - h) / 2);
        const std::string text = still.name + " " + std::to_string(still.image.Width()) + "x" +
                                 std::to_string(still.image.Height());
        // The baseline sits 14 pixels into the label strip under the box.
        Label(*page, text, x, top + kStillBoxHeight + kLabelHeight - 4, kStillBoxWidth);
    }

    void SheetStrip(const Sheet& sheet) {
        // front() needs at least one frame. Run calls this only for sheets whose frames are not
        // empty.
        const Image& first = sheet.frames.front();
        const std::string heading =
            sheet.name + "  (" + std::to_string(sheet.frames.size()) + " frames, " +
            std::to_string(sheet.rows) + " x " + std::to_string(sheet.cols) + ", cell " +
            std::to_string(first.Width()) + "x" + std::to_string(first.Height()) + ")";
        if (page) {
            Label(*page, heading, kMargin, y + kHeadingHeight - 6, kPageWidth - 2 * kMargin);
        }
        y += kHeadingHeight;
        int w = 0, h = 0;
        // Every frame of a sheet is sized from the first one, in a box 192 wide and 64 high. A
        // 48x64 frame gives min(4, 1, 2) = 1 and stays 48x64.
        Fit(first.Width(), first.Height(), kFrameHeight * 3, kFrameHeight, w, h);
        int x = kMargin;
        for (const Image& frame : sheet.frames) {
            // A frame that would cross the right margin starts a new row one frame height plus the
            // gap lower.
            if (x + w > kPageWidth - kMargin) {
                x = kMargin;
                y += h + kFrameGap;
            }
            if (page) {
                page->Fill(Box(x, y, x + w, y + h), Hex(kTile));
                page->Draw(Thumbnail(frame, w, h), x, y);
            }
            x += w + kFrameGap;
        }
        y += h + kSectionGap;
    }
};

void Run(Layout& layout, const std::vector<const Still*>& stills, const AssetSet& set) {
    layout.Title();
    layout.Stills(stills);
    for (const Sheet& sheet : set.sheets) {
        if (!sheet.frames.empty()) {
            layout.SheetStrip(sheet);
        }
    }
}
}  // namespace

Image MakeContactSheet(const AssetSet& set, const std::vector<Still>& extras) {
    // The pointers refer into set.stills and extras. They are used only within this call, while
    // neither vector changes.
    std::vector<const Still*> stills;
    for (const Still& still : set.stills) {
        stills.push_back(&still);
    }
    for (const Still& still : extras) {
        stills.push_back(&still);
    }
    Layout measure;
    Run(measure, stills, set);
    // The height is the measuring pass's final cursor: the top margin, each section and its
    // trailing gap.
    Image page(kPageWidth, measure.y);
    page.Clear(Hex(kPage));
    Layout draw;
    draw.page = &page;
    Run(draw, stills, set);
    return page;
}

}  // namespace Art
