/*
 * Loads the game's assets at start-up. LoadAllAssets reads the animation list, then the
 * still-texture list, then the glyph atlas's metrics. Each list is read line by line through
 * ReadListLine, and every line is split into a registry name and a path text. An animation line
 * first loads its frame sequence, then reads the same frame file again for its row and column
 * counts, and only then loads its sheet with that grid. RefreshLoadingScreen is called between
 * steps, so the loading screen can redraw during a long load.
 */
#include "Graphics/AssetLoading.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include "Graphics/GlyphAtlas.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/LoadingScreen.h"
#include "Platform/Paths.h"

namespace GraphicsSystem {

// Set only at the end of LoadAllAssets, even when a list could not be opened.
bool assetsLoaded = false;

namespace {
const char* const kAssetList = "Assets\\Asset_List";
const char* const kAnimationAssetList = "Assets\\Animations\\Animation_Asset_List";
const char* const kGlyphMetrics = "Assets\\Glyphs.txt";
const char* const kAssetsFolder = "Assets\\";
const char* const kAnimationsFolder = "Assets\\Animations\\";
const char* const kPngSuffix = ".png";
const char* const kPngSuffixUpper = ".PNG";
const char* const kFrameFileSuffix = ".AF";
const char* const kRowsKeyword = "row";
const char* const kColumnsKeyword = "col";
const char* const kCouldNotOpen = "Could not open File ";
// Marks a count not yet seen. ReadGridCount returns 0, never -1, so a keyword line without a
// number still counts as found.
constexpr int kNotFound = -1;

// The lists' reading rule: a line counts only if the stream is not at its end after
// reading it, so a last line without a line break is dropped.
bool ReadListLine(std::istream& in, std::string& line) {
    // The eof test drops a last line without a line break: for "a.png\nb.png", the second getline
    // reaches the end, so b.png is never returned.
    if (!std::getline(in, line) || in.eof()) {
        return false;
    }
    // Files written on Windows end their lines with "\r\n"; a text-mode stream there
    // never shows the "\r".
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// For example, "Hero.png" with its suffix at 4 gives the name "Hero" and the path
// "Assets\Hero.png". Any text after the suffix stays in the path.
std::optional<AssetListEntry> SplitAt(const std::string& line, std::size_t suffix,
                                      const char* folder) {
    if (suffix == std::string::npos) {
        return std::nullopt;
    }
    return AssetListEntry{line.substr(0, suffix), folder + line};
}

// Reports a list that cannot be opened.
bool OpenList(const std::string& path, std::ifstream& file) {
    file.open(Platform::ResolvePath(path), std::ios::binary);
    if (!file.is_open()) {
        std::cout << kCouldNotOpen << path << "\n";
    }
    return file.is_open();
}

// The first line holding `keyword` gives its count; later ones are not looked at.
void FindCount(const std::string& line, const char* keyword, int& count) {
    // Once a count is found, it is kept and later lines are not looked at.
    if (count != kNotFound) {
        return;
    }
    // The keyword may stand anywhere in the line. For "# rows = 4", "row" is at 2, and 2 +
    // kGridCountOffset = 9 is the '4'.
    const std::size_t at = line.find(keyword);
    if (at != std::string::npos) {
        count = ReadGridCount(line, at);
    }
}
}  // namespace

std::optional<AssetListEntry> ParseAssetListLine(const std::string& line) {
    std::size_t suffix = line.find(kPngSuffix);
    if (suffix == std::string::npos) {
        suffix = line.find(kPngSuffixUpper);
    }
    return SplitAt(line, suffix, kAssetsFolder);
}

std::optional<AssetListEntry> ParseAnimationListLine(const std::string& line) {
    return SplitAt(line, line.find(kFrameFileSuffix), kAnimationsFolder);
}

int ReadGridCount(const std::string& line, std::size_t keyword) {
    // Too short to reach the number: "# rows =" has size 8 and keyword 2, and 8 - 2 = 6 <= 7, so
    // the result is 0.
    if (keyword > line.size() || line.size() - keyword <= kGridCountOffset) {
        return 0;
    }
    std::size_t at = keyword + kGridCountOffset;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) {
        ++at;
    }
    constexpr int kMax = std::numeric_limits<int>::max();
    int count = 0;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        const int digit = line[at] - '0';
        // Exactly when count * 10 + digit would pass kMax, so the int never overflows.
        if (count > (kMax - digit) / 10) {
            return 0;
        }
        count = count * 10 + digit;
    }
    return count;
}

bool IsUsableGrid(int rows, int columns) {
    // columns > 0 is tested before the division, so the division never divides by zero. The last
    // test keeps rows * columns within an int.
    return rows > 0 && columns > 0 && rows <= std::numeric_limits<int>::max() / columns;
}

void ReadFrameGrid(std::istream& in, int& rows, int& columns) {
    rows = kNotFound;
    columns = kNotFound;
    std::string line;
    while (ReadListLine(in, line)) {
        RefreshLoadingScreen();
        FindCount(line, kRowsKeyword, rows);
        RefreshLoadingScreen();
        FindCount(line, kColumnsKeyword, columns);
        RefreshLoadingScreen();
        // Stops as soon as both counts are found; the lines after them are not read.
        if (rows != kNotFound && columns != kNotFound) {
            return;
        }
        RefreshLoadingScreen();
    }
}

// A frame file that cannot be opened leaves both counts at -1, which IsUsableGrid rejects. Nothing
// is reported here.
void ReadFrameGrid(const std::string& frameFile, int& rows, int& columns) {
    rows = kNotFound;
    columns = kNotFound;
    std::ifstream file(Platform::ResolvePath(frameFile), std::ios::binary);
    if (file.is_open()) {
        ReadFrameGrid(file, rows, columns);
    }
}

void LoadAllAssets() {
    LoadAnimationAssetList(kAnimationAssetList);
    LoadAssetList(kAssetList);
    LoadGlyphAtlas(kGlyphMetrics);
    assetsLoaded = true;
}

void LoadGlyphAtlas(const std::string& path) {
    std::ifstream file(Platform::ResolvePath(path), std::ios::binary);
    if (!file.is_open()) {
        return;
    }
    std::vector<std::string> problems;
    // Read returns the atlas by value. It is moved onto the heap so SetGlyphAtlas can take
    // ownership of it.
    auto atlas = std::make_unique<GlyphAtlas>(GlyphAtlas::Read(file, problems));
    RefreshLoadingScreen();
    for (const std::string& problem : problems) {
        std::cout << path << ": " << problem << "\n";
    }
    // An unusable atlas is freed at the end of this function and is not set.
    if (atlas->IsUsable()) {
        GraphicsResources::SetGlyphAtlas(std::move(atlas));
    }
}

void LoadAssetList(const std::string& path) {
    std::ifstream file;
    if (!OpenList(path, file)) {
        return;
    }
    std::string line;
    while (ReadListLine(file, line)) {
        RefreshLoadingScreen();
        const std::optional<AssetListEntry> entry = ParseAssetListLine(line);
        if (!entry) {
            continue;
        }
        RefreshLoadingScreen();
        // Still textures load as a single cell, a 1 by 1 grid.
        GraphicsResources::LoadTexture(entry->path, 1, 1, entry->name);
        RefreshLoadingScreen();
    }
    RefreshLoadingScreen();
}

void LoadAnimationAssetList(const std::string& path) {
    std::ifstream file;
    if (!OpenList(path, file)) {
        return;
    }
    std::string line;
    while (ReadListLine(file, line)) {
        RefreshLoadingScreen();
        const std::optional<AssetListEntry> entry = ParseAnimationListLine(line);
        // The sheet is tried only when the sequence loaded, because short-circuit evaluation skips
        // the load for an unparsed line.
        if (!entry || !GraphicsResources::LoadAnimationSequence(entry->path, entry->name)) {
            continue;
        }
        RefreshLoadingScreen();
        int rows = kNotFound;
        int columns = kNotFound;
        ReadFrameGrid(entry->path, rows, columns);
        RefreshLoadingScreen();
        // A count line without a number reads as 0; such a sheet could not be cut into
        // frames, so it stays unloaded like one whose counts are missing.
        if (IsUsableGrid(rows, columns)) {
            // The sheet path is built from the name, not from the list line: "Assets\Animations\"
            // + name + ".png".
            GraphicsResources::LoadTexture(kAnimationsFolder + entry->name + kPngSuffix, rows,
                                           columns, entry->name);
            RefreshLoadingScreen();
        }
    }
    RefreshLoadingScreen();
}

}  // namespace GraphicsSystem
