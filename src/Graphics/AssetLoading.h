#pragma once
// Reading the asset lists and frame-file grids at start-up, behind the loading screen.
//
// The lists and the grid reader share one reading rule: a line is processed only if the
// stream is not at its end after reading it, so an entry line must end with a line break.
// Every line read and every asset loaded offers the loading screen a redraw, which it takes
// a few times a second.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace GraphicsSystem {

// True once both asset lists have been read; never false again. Until then animations
// step at a fixed rate, since the loading screen's frames have no steady time.
extern bool assetsLoaded;

// The animation list, the still-texture list, then the glyph atlas's metrics; sets
// assetsLoaded.
void LoadAllAssets();
// "<Name>.png" per line: texture <Name> from "Assets\" + the line.
void LoadAssetList(const std::string& path);
// "<Name>.AF" per line: sequence <Name> from "Assets\Animations\" + the line, and its
// sheet "Assets\Animations\<Name>.png" with the grid the frame file gives.
void LoadAnimationAssetList(const std::string& path);
// Reads the glyph atlas's metrics (GlyphAtlas.h) and makes them the atlas texts use. A file
// that is not there is left unsaid here: a text that would draw says the atlas is missing.
// Each line that cannot be read is said on standard output with the file's name, and an
// atlas without its picture, size or box is not used.
void LoadGlyphAtlas(const std::string& path);
// Reads the "# rows = R" and "# cols = C" lines of a frame file; a count that is not
// found is left at -1.
void ReadFrameGrid(const std::string& frameFile, int& rows, int& columns);

// The pieces of the readers above, apart from files and the loading screen.

// One list line taken apart: the registry name and the path text of the file to load.
struct AssetListEntry {
    std::string name;
    std::string path;
};
// A texture line: the name ends at the first ".png", or at the first ".PNG" when the line
// has no ".png"; the path is "Assets\" + the whole line. None for a line with neither.
std::optional<AssetListEntry> ParseAssetListLine(const std::string& line);
// An animation list line: the name ends at the first ".AF"; the path is "Assets\Animations\" +
// the whole line. None for a line without ".AF".
std::optional<AssetListEntry> ParseAnimationListLine(const std::string& line);

// The number in a count line starts this many characters after the keyword's first letter:
// just past "rows = " and "cols = ".
constexpr std::size_t kGridCountOffset = 7;
// The count of the line whose keyword starts at `keyword`: blanks skipped, then digits up to
// the first non-digit. 0 when there are no digits there (a sign is no digit), when the line
// ends first, or when the number is too large for an int.
int ReadGridCount(const std::string& line, std::size_t keyword);
// ReadFrameGrid over a stream, refreshing the loading screen the same way.
void ReadFrameGrid(std::istream& in, int& rows, int& columns);
// A sheet needs at least one row and one column, and a frame count an int can hold.
bool IsUsableGrid(int rows, int columns);

}  // namespace GraphicsSystem
