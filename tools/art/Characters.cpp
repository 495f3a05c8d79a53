/*
 * Sizes animation cells, draws each frame by handing a draw function that frame's pose, and packs
 * the images into listed sheets on a grid chosen to be near-square. MakeCharacterArt appends the
 * drummer's and the guitarist's sheets to the asset set.
 */
#include "Characters.h"

#include <cmath>

#include "CharacterSheets.h"

namespace Art {

namespace {

constexpr int kMaxSheetSide = 4096;
// Room under the ground line for the outline drawn around the soles.
constexpr float kGroundMargin = 4.0f;

// Columns for a sheet: as square as possible, with few empty cells, never wider or taller
// than the largest texture the game may load.
int ChooseColumns(int frames, int cellW, int cellH) {
    // If no column count fits inside the limit, the result stays at one column.
    int best = 1;
    float bestScore = 1e9f;
    for (int cols = 1; cols <= frames; ++cols) {
        const int rows = (frames + cols - 1) / cols;
        const int w = cols * cellW, h = rows * cellH;
        if (w > kMaxSheetSide || h > kMaxSheetSide) {
            continue;
        }
        const float spare = static_cast<float>(rows * cols - frames) / frames;
        // The score adds how far the sheet is from square to twice the fraction of unused cells.
        // For 10 frames of 100×100 cells, 3 and 4 columns tie at about 0.69 and 5 scores 0.92. The
        // strict comparison keeps 3.
        const float score = std::fabs(std::log(static_cast<float>(w) / h)) + 2.0f * spare;
        if (score < bestScore) {
            bestScore = score;
            best = cols;
        }
    }
    return best;
}

}  // namespace

Rig::Cell CharacterCell(float quadWidth, float quadHeight, float pixelsPerUnit) {
    Rig::Cell cell;
    // Sizes are rounded to the nearest whole pixel.
    cell.width = static_cast<int>(std::lround(quadWidth * pixelsPerUnit));
    cell.height = static_cast<int>(std::lround(quadHeight * pixelsPerUnit));
    cell.scale = pixelsPerUnit;
    // The ground line sits kGroundMargin pixels above the bottom row.
    cell.groundY = cell.height - kGroundMargin;
    return cell;
}

std::vector<Image> CharacterFrames(const Rig::Cell& cell, int count,
                                   Image (*draw)(const Rig::Cell&, const Rig::Pose&),
                                   const std::function<Rig::Pose(int)>& poseAt) {
    std::vector<Image> frames;
    frames.reserve(count);
    for (int i = 0; i < count; ++i) {
        frames.push_back(draw(cell, poseAt(i)));
    }
    return frames;
}

Sheet CharacterSheet(const std::string& name, std::vector<Image> frames, float frameDuration) {
    Sheet sheet;
    sheet.name = name;
    sheet.listed = true;
    const int count = static_cast<int>(frames.size());
    // The grid is sized from the first frame; CharacterFrames draws every frame into the same
    // cell.
    sheet.cols = ChooseColumns(count, frames.front().Width(), frames.front().Height());
    // Rows are rounded up, so the last row may be partly empty.
    sheet.rows = (count + sheet.cols - 1) / sheet.cols;
    sheet.durations.assign(frames.size(), frameDuration);
    sheet.frames = std::move(frames);
    return sheet;
}

void MakeCharacterArt(AssetSet& set) {
    AddDrummerSheets(set.sheets);
    AddGuitaristSheets(set.sheets);
}

}  // namespace Art
