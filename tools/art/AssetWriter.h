#pragma once
// Turns an AssetSet into the files the game reads: every picture as a PNG, the two asset
// lists, one frame file per listed sheet, and the window icon. The lists and frame files
// follow the game's readers to the letter: every line ends with "\n" (a last line without
// one is dropped), and the grid lines come first, because the grid reader takes the first
// line holding "row" or "col" anywhere, comments included.
#include <cstdint>
#include <string>
#include <vector>

#include "AssetSet.h"

namespace Art {

struct WriteSummary {
    int stills = 0;
    int sheets = 0;
    int frameFiles = 0;
    uint64_t rgbaBytes = 0;  // every texture decoded to 8-bit RGBA, as the game uploads it
};

// Largest side the game's textures may have.
constexpr int kMaxTextureSide = 4096;

// What is wrong with the set for the game (duplicate names, frames of different sizes,
// grids too small for their frames, oversized textures, listed pictures in folders the
// lists cannot reach, frame durations missing); empty when it can be written.
std::vector<std::string> CheckAssetSet(const AssetSet& set);

// The frames laid out row by row on the sheet's grid; spare cells stay transparent.
Image PackSheet(const Sheet& sheet);

// "# rows = R", "# cols = C", then "index, duration" per frame line.
std::string FrameFileText(const Sheet& sheet);

// Writes the set and the icon under dataDir, creating the folders. Stops at the first file
// that cannot be written and says which on stderr.
bool WriteAssetSet(const AssetSet& set, const Image& windowIcon, const std::string& dataDir,
                   WriteSummary& summary);

}  // namespace Art
